#pragma once
// A modifiable number: a base value plus modifiers that are added and later
// removed by identity or by their source. The final value is recomputed
// lazily on the first read after a change.
#include <memory>
#include <vector>

#include "model/Enums.h"

namespace tarnel {

struct StatModifier {
    StatModifier() = default;
    StatModifier(double value, StatModType type)
        : StatModifier(value, type, static_cast<int>(type), 0) {}
    StatModifier(double value, StatModType type, int source)
        : StatModifier(value, type, static_cast<int>(type), source) {}
    StatModifier(double value, StatModType type, int order, int source)
        : Value(value), Type(type), Order(order), Source(source) {}

    double Value = 0;
    StatModType Type = StatModType{0};
    int Order = 0;  // application order, ascending
    int Source = 0;
};

class Stat {
  public:
    using Modifiers = std::vector<std::shared_ptr<StatModifier>>;

    Stat() = default;
    explicit Stat(double baseValue) : BaseValue(baseValue), _value(baseValue) {}
    virtual ~Stat() = default;

    // The final value; reading it after a change recomputes and caches it.
    virtual double Value() const;
    virtual void AddModifier(std::shared_ptr<StatModifier> mod);
    virtual bool RemoveModifier(const std::shared_ptr<StatModifier>& mod);
    virtual bool RemoveAllModifiersFromSource(int source);
    virtual void markDirty() { isDirty = true; }
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;
    virtual double CalculateFinalValue() const;

    // Builds the modifier with Order = type and adds it through the virtual AddModifier.
    std::shared_ptr<StatModifier> AddModifier(double value, int source, StatModType type);

    void SetBaseValue(double value) {
        BaseValue = value;
        markDirty();
    }
    const Modifiers& StatModifiers() const { return statModifiers; }

    // A plain write does not mark the stat dirty; use SetBaseValue for that.
    double BaseValue = 0;

  protected:
    // Reading the value sorts the list in place and refreshes the cache,
    // which changes neither the set of modifiers nor the result.
    mutable bool isDirty = true;
    mutable double _value = 0;
    mutable Modifiers statModifiers;
};

}  // namespace tarnel
