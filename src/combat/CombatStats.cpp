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

Stat& CombatStats::InitStateBaseValue(StatType type, double value) {
    return combatStatDic.insert_or_assign(type, Stat(value)).first->second;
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

void CombatStats::RemoveSource(int source) {
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::DropEquipmentPercent); ++i) {
        GetStat(TargetStat(static_cast<StatType>(i))).RemoveAllModifiersFromSource(source);
    }
}

}  // namespace tarnel
