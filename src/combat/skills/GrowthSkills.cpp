/*
 * Gives a killer a chance of a stat bonus, sharing one listener among the skills through Grow. A
 * subclass supplies its text, its stat and its value per copy. The listener changes no stat
 * itself: it sends a SkillEffect outcome to the arena, carrying the stat and the amount.
 */
#include "combat/skills/GrowthSkills.h"

#include "combat/CombatManager.h"
#include "combat/Pawn.h"

namespace tarnel {

void GrowthStatSkill::Grow(StatType stat) {
    // Both the stat and the id are copied into the listener, so Describe must come before Grow.
    // Copies share this one listener: two attack copies give a single 15 % chance of 4, not two
    // chances of 2.
    Listen(ActionPointType::OnKill, 0,
           [stat, source = id](ActionStruct& record, const AbilityStruct& state) {
               FightArena& arena = record.owner->Arena();
               // The roll draws on the arena's own random source, and a failed roll announces
               // nothing.
               if (!CombatManager::GetPercentTrue(arena.Random(), 15, 100, 1000)) return;
               // Whoever keeps the record makes the bonus lasting.
               arena.Tell({.kind = FightOutcomeKind::SkillEffect,
                           .actor = record.owner,
                           .amount = state.value,
                           .skillId = source,
                           .stat = stat});
           });
}

void GrowthAttackSkill::Init() {
    Describe(10030, "提取攻击", SkillGrade::A, false, "击杀敌人后，15%概率永久获得{0}点攻击力");
    Grow(StatType::Attack);
}
double GrowthAttackSkill::GetValue(int32_t /*level*/) const {
    return 2;
}

void GrowthDefenseSkill::Init() {
    Describe(10031, "提取防御", SkillGrade::A, false, "击杀敌人后，15%概率永久获得{0}点防御");
    Grow(StatType::Defense);
}
double GrowthDefenseSkill::GetValue(int32_t /*level*/) const {
    return 1;
}

void GrowthHealthSkill::Init() {
    Describe(10032, "提取生命", SkillGrade::A, false, "击杀敌人后，15%概率永久获得{0}点血量上限");
    Grow(StatType::Hp);
}
double GrowthHealthSkill::GetValue(int32_t /*level*/) const {
    return 10;
}

}  // namespace tarnel
