/*
 * Adds damage beside the ordinary blow through listeners on attacking, being attacked and moving.
 * A listener works out an amount from state.value, the summed strength of the attached copies,
 * alone or with the owner's stats or the blow's value, and hands it to DealDamage. That helper
 * reports the hit, applies it and then checks for a kill. The action record is only read, so the
 * blow itself is not changed here.
 */
#include "combat/skills/ExtraDamageSkills.h"

#include <vector>

#include "combat/FightArena.h"
#include "combat/Pawn.h"

namespace tarnel {

namespace {

// A pawn that is already down takes nothing, so its death is not announced twice.
void DealDamage(const ActionStruct& record, Pawn& victim, double amount) {
    if (!victim.IsAlive()) return;
    // Told before the damage is applied, so the hit comes ahead of any kill notice from CheckDead.
    // The actor is the pawn that is hurt, the target the one whose skill hurts it.
    victim.Arena().Tell({.kind = FightOutcomeKind::SkillHit,
                         .actor = &victim,
                         .target = record.owner,
                         .amount = amount,
                         .bySkill = true});
    victim.TakeDamage(amount);
    // The victim is passed on because it need not be record.target: the moving and piercing skills
    // strike other pawns.
    SkillData::CheckDead(record, &victim);
}

}  // namespace

void ReboundDamageSkill::Init() {
    Describe(10012, "反伤", SkillGrade::A, true, "被攻击时，敌人受到自身{0}%护甲伤害");
    // The owner is the pawn under attack here and record.target its attacker. With 50 defense and
    // a value of 30 the attacker takes 30 * 0.01 * 50 = 15.
    Listen(ActionPointType::OnBeAttack, -2, [](ActionStruct& record, const AbilityStruct& state) {
        if (record.target)
            DealDamage(record, *record.target, state.value * 0.01 * record.owner->Defense());
    });
}
double ReboundDamageSkill::GetValue(int32_t /*level*/) const {
    return 30;
}

void SparkAttackSkill::Init() {
    Describe(10015, "火花蹦击", SkillGrade::C, false, "每次攻击额外造成{0}点伤害");
    Listen(ActionPointType::OnAttack, -2, [](ActionStruct& record, const AbilityStruct& state) {
        if (record.target) DealDamage(record, *record.target, state.value);
    });
}
double SparkAttackSkill::GetValue(int32_t level) const {
    // Level 1 gives 23 and level 3 gives 39. Copies add up, so a pawn with both deals 62 extra.
    return 8 * level + 15;
}

void HolyPressureSkill::Init() {
    Describe(10022, "神罚天降", SkillGrade::S, true,
             "每走一个格子，对所有格子上的敌人造成{0}%攻击力点伤害。");
    Listen(ActionPointType::OnMove, -1, [](ActionStruct& record, const AbilityStruct& state) {
        // Worked out once, before the first hit, so one step deals the same amount to each enemy:
        // 200 attack at value 15 gives 30.
        const double damage = record.owner->Attack() * 0.01 * state.value;
        // Gathered first: announcing a kill may change the board.
        for (Pawn* enemy : record.owner->Arena().Enemies()) DealDamage(record, *enemy, damage);
    });
}
double HolyPressureSkill::GetValue(int32_t /*level*/) const {
    return 15;
}

void PunctureSkill::Init() {
    Describe(10026, "穿刺", SkillGrade::S, true, "攻击时对敌人后面的敌人造成{0}%的伤害");
    // Needs the blow's own amount in record.value, of which the pawn behind takes half: 80 gives
    // 40. A null from EnemyBehind means there is nobody to hit.
    Listen(ActionPointType::OnAttack, 10, [](ActionStruct& record, const AbilityStruct& state) {
        if (!record.target) return;
        if (Pawn* enemy = record.owner->Arena().EnemyBehind(*record.target, record.vector3))
            DealDamage(record, *enemy, state.value * record.value * 0.01);
    });
}
double PunctureSkill::GetValue(int32_t /*level*/) const {
    return 50;
}

void BloodBladeSkill::Init() {
    Describe(10029, "血刃", SkillGrade::A, false, "攻击附加{0}%的血量伤害");
    // Scales with the owner's maximum health, not the victim's: one copy at 500 gives 10, two
    // copies give 20.
    Listen(ActionPointType::OnAttack, -2, [](ActionStruct& record, const AbilityStruct& state) {
        if (record.target)
            DealDamage(record, *record.target, state.value / 100 * record.owner->MaxHealth());
    });
}
double BloodBladeSkill::GetValue(int32_t /*level*/) const {
    return 2;
}

}  // namespace tarnel
