/*
 * Defines skills that act only through a stat modifier. Init sets the texts and picks the stat and
 * the kind of modifier, and ModifyStatSkill does the attaching and detaching with the strength
 * from GetValue. The values here do not depend on the level.
 */
#include "combat/skills/StatSkills.h"

namespace tarnel {

void StunSkill::Init() {
    Describe(10002, "击晕", SkillGrade::S, true, "攻击时{0}%概率击晕对手1回合。");
    // Flat by default: the stat is itself a percentage, so 25 is added to it as points.
    Modify(StatType::StunPercent);
}
double StunSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void DoubleHitSkill::Init() {
    Describe(10003, "连击", SkillGrade::S, true, "攻击时{0}%概率再攻击一次。");
    Modify(StatType::DoubleHit);
}
double DoubleHitSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void GoldenHandSkill::Init() {
    Describe(10011, "黄金手套", SkillGrade::B, true, "金币获得量+{0}%");
    Modify(StatType::Golden);
}
double GoldenHandSkill::GetValue(int32_t /*level*/) const {
    return 15;
}

void AddAttackSkill::Init() {
    Describe(10018, "强化攻击", SkillGrade::A, false, "提升{0}%攻击力");
    // PercentAdd makes the 10 a percentage of attack; as a flat modifier it would add 10 points.
    Modify(StatType::Attack, StatModType::PercentAdd);
}
double AddAttackSkill::GetValue(int32_t /*level*/) const {
    return 10;
}

void AddMaxHealSkill::Init() {
    Describe(10019, "强化血量", SkillGrade::A, false, "提升{0}%血量");
    Modify(StatType::Hp, StatModType::PercentAdd);
}
double AddMaxHealSkill::GetValue(int32_t /*level*/) const {
    return 10;
}

void AddDefenseSkill::Init() {
    Describe(10020, "强化防御", SkillGrade::A, false, "提升{0}%防御");
    Modify(StatType::Defense, StatModType::PercentAdd);
}
double AddDefenseSkill::GetValue(int32_t /*level*/) const {
    return 10;
}

void HuntForTreasureSkill::Init() {
    Describe(10025, "探宝专家", SkillGrade::A, false, "敌人的装备掉落率提升{0}%");
    // Not unique, so copies add up: two of them raise the stat by 24 points.
    Modify(StatType::DropEquipmentPercent);
}
double HuntForTreasureSkill::GetValue(int32_t /*level*/) const {
    return 12;
}

}  // namespace tarnel
