/*
 * Changes stats in the course of a fight by adding modifiers from action listeners. Every modifier
 * is filed under the skill's id, which lets a later listener take back exactly what this skill
 * added. The lambdas copy that id when Listen is called, so Describe has to run first in Init;
 * otherwise they would file under the default id 0.
 */
#include "combat/skills/FightStatSkills.h"

#include "combat/Pawn.h"

namespace tarnel {

namespace {

// The bound is inclusive: with 200 maximum health, 180 passes and 179 does not.
bool IsNearFullHealth(const Pawn& pawn) {
    return pawn.Health() >= 0.9 * pawn.MaxHealth();
}

}  // namespace

void ArmorBreakSkill::Init() {
    Describe(10004, "破甲之击", SkillGrade::A, true, "攻击后削弱对方{0}%防御。");
    // The minus sign turns the positive skill value into a loss, -10 for this unique skill. No
    // listener here takes the modifier off again.
    Listen(ActionPointType::OnAttack, 10,
           [source = id](ActionStruct& record, const AbilityStruct& state) {
               if (record.target)
                   record.target->stats()->AddValue(StatType::DefensePercent, -state.value, source);
           });
}
double ArmorBreakSkill::GetValue(int32_t /*level*/) const {
    return 10;
}

void SneakAttackSkill::Init() {
    Describe(10010, "偷袭", SkillGrade::A, false, "攻击90%血量以上的敌人时暴击率+{0}%");
    // Runs early, at -30, so the bonus is in place for the blow. Clearing first keeps a bonus left
    // from an earlier attack from adding to this one or from helping against a weakened target.
    Listen(ActionPointType::OnAttack, -30,
           [source = id](ActionStruct& record, const AbilityStruct& state) {
               record.owner->GetStat(StatType::Crit).RemoveAllModifiersFromSource(source);
               if (record.target && IsNearFullHealth(*record.target))
                   record.owner->stats()->AddValue(StatType::Crit, state.value, source);
           });
    // Takes the bonus off again after the blow, whether or not the first listener granted it.
    Listen(ActionPointType::OnAttack, 1, [source = id](ActionStruct& record, const AbilityStruct&) {
        record.owner->GetStat(StatType::Crit).RemoveAllModifiersFromSource(source);
    });
}
double SneakAttackSkill::GetValue(int32_t /*level*/) const {
    return 20;
}

void HonorOfWarSkill::Init() {
    Describe(10021, "战争荣耀", SkillGrade::A, false, "击杀敌人后，下一次伤害提升{0}%");
    // The old bonus goes before the new one is added, so two kills in a row still leave one bonus.
    // Extra copies of the skill do count: two give 60.
    Listen(ActionPointType::OnKill, 0,
           [source = id](ActionStruct& record, const AbilityStruct& state) {
               record.owner->GetStat(StatType::Attack).RemoveAllModifiersFromSource(source);
               record.owner->stats()->AddValue(StatType::AttackPercent, state.value, source);
           });
    Listen(ActionPointType::OnAttack, 1, [source = id](ActionStruct& record, const AbilityStruct&) {
        record.owner->GetStat(StatType::Attack).RemoveAllModifiersFromSource(source);
    });
}
double HonorOfWarSkill::GetValue(int32_t /*level*/) const {
    return 30;
}

}  // namespace tarnel
