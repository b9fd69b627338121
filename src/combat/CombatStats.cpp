#include "combat/CombatStats.h"

#include "engine/core/Math.h"

namespace tarnel {

namespace {

bool IsPercentType(StatType type) {
    return type == StatType::HpPercent || type == StatType::AttackPercent ||
           type == StatType::DefensePercent || type == StatType::AttackSpeedPercent;
}

// Each percent type sits right after the stat it scales.
StatType TargetStat(StatType type) {
    return IsPercentType(type) ? static_cast<StatType>(static_cast<int32_t>(type) - 1) : type;
}

}  // namespace

// A new stat is made in place: fighters are made at every turn.
Stat& CombatStats::InitStateBaseValue(StatType type, double value) {
    auto [at, made] = combatStatDic.try_emplace(type, value);
    if (!made) at->second = Stat(value);
    return at->second;
}

Stat& CombatStats::GetStat(StatType type) {
    return combatStatDic.try_emplace(type).first->second;
}

double CombatStats::GetValue(StatType type) const {
    auto it = combatStatDic.find(type);
    return it == combatStatDic.end() ? 0 : engine::RoundHalfEven(it->second.Value());
}

std::shared_ptr<StatModifier> CombatStats::AddValue(StatType statType, double value, int source) {
    StatModType kind = IsPercentType(statType) ? StatModType::PercentAdd : StatModType::Flat;
    return GetStat(TargetStat(statType)).AddModifier(value, source, kind);
}

// One walk in key order, making the stats missing on the way; a percent
// type's modifiers sit on the stat before it.
void CombatStats::RemoveSource(int source) {
    auto at = combatStatDic.begin();
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::DropEquipmentPercent); ++i) {
        const auto type = static_cast<StatType>(i);
        if (IsPercentType(type)) continue;
        while (at != combatStatDic.end() && at->first < type) ++at;
        if (at == combatStatDic.end() || at->first != type)
            at = combatStatDic.try_emplace(at, type);
        at->second.RemoveAllModifiersFromSource(source);
    }
}

}  // namespace tarnel
