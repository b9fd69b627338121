#pragma once
// A fighting piece's stats keyed by StatType. Values for the four percent
// types land as percent-add modifiers on the stat one below them.
#include <map>
#include <memory>

#include "combat/Stat.h"

namespace tarnel {

class CombatStats {
  public:
    // Replaces any stat already stored under `type`, dropping its modifiers.
    Stat& InitStateBaseValue(StatType type, double value);
    // Creates an empty stat (base 0) when there is none.
    Stat& GetStat(StatType type);
    // 0 for a type without a stat (nothing is created); otherwise the value
    // rounded to the nearest integer, halves to even.
    double GetValue(StatType type) const;
    std::shared_ptr<StatModifier> AddValue(StatType statType, double value, int source);
    // Leaves a stat (possibly empty) behind for every non-percent type up to
    // DropEquipmentPercent.
    void RemoveSource(int source);

    std::map<StatType, Stat> combatStatDic;
};

}  // namespace tarnel
