/*
 * Computes a stat from its base value and a list of modifiers, caching the result. Changes to the
 * list mark the cache dirty, and the next Value() call sorts the list, folds it into the base from
 * front to back and clears the mark. Repeated reads between changes therefore cost no
 * recomputation.
 */
#include "combat/Stat.h"

#include <algorithm>

namespace tarnel {

double Stat::Value() const {
    if (isDirty) {
        _value = CalculateFinalValue();
        isDirty = false;
    }
    return _value;
}

void Stat::AddModifier(std::shared_ptr<StatModifier> mod) {
    statModifiers.push_back(std::move(mod));
    markDirty();
}

std::shared_ptr<StatModifier> Stat::AddModifier(double value, int source, StatModType type) {
    // Order is taken from the type's number, so modifiers added this way are grouped by type. The
    // returned pointer is the handle RemoveModifier needs.
    auto mod = std::make_shared<StatModifier>(value, type, static_cast<int>(type), source);
    AddModifier(mod);
    return mod;
}

bool Stat::RemoveModifier(const std::shared_ptr<StatModifier>& mod) {
    // Compares pointers, not contents: an equal but separate modifier does not match.
    auto it = std::find(statModifiers.begin(), statModifiers.end(), mod);
    if (it == statModifiers.end()) return false;
    statModifiers.erase(it);
    markDirty();
    return true;
}

bool Stat::RemoveAllModifiersFromSource(int source) {
    auto removed =
        std::erase_if(statModifiers, [source](const auto& mod) { return mod->Source == source; });
    if (removed == 0) return false;
    markDirty();
    return true;
}

int Stat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    if (a.Order < b.Order) return -1;
    if (a.Order > b.Order) return 1;
    return 0;
}

double Stat::CalculateFinalValue() const {
    // The stable sort keeps modifiers of equal order in the sequence they were added.
    std::stable_sort(
        statModifiers.begin(), statModifiers.end(),
        [this](const auto& a, const auto& b) { return CompareModifierOrder(*a, *b) < 0; });
    double value = BaseValue;
    double percentSum = 0;
    for (size_t i = 0; i < statModifiers.size(); ++i) {
        const StatModifier& mod = *statModifiers[i];
        switch (mod.Type) {
            case StatModType::Flat:
                value += mod.Value;
                break;
            case StatModType::PercentAdd: {
                // A run of consecutive percent-add modifiers is summed, then applied once.
                percentSum += mod.Value;
                // Base 100 with +10 and +15 in one run gives 100 * 125 / 100 = 125, where applying
                // them separately would give 126.5. A modifier of another type between them splits
                // the run, and the two parts then compound.
                bool runEnds = i + 1 == statModifiers.size() ||
                               statModifiers[i + 1]->Type != StatModType::PercentAdd;
                if (runEnds) {
                    value = value * (percentSum + 100) / 100;
                    percentSum = 0;
                }
                break;
            }
            case StatModType::PercentMult:
                value = value * (mod.Value + 100) / 100;
                break;
        }
    }
    return value;
}

}  // namespace tarnel
