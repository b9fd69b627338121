/*
 * Registers listeners that rescale a blow's damage while it passes through the attack and
 * be-attacked points. Each skill's Init describes the skill and hooks one lambda, which checks its
 * condition and changes the record's value in place. Because they all work on that running value,
 * skills that fire on the same record multiply: two raises of 25 turn 100 into 156.25, not 150.
 */
#include "combat/skills/BlowSkills.h"

#include "combat/CombatManager.h"
#include "combat/Pawn.h"

namespace tarnel {

namespace {

// The percent is added on top: 200 raised by 30 becomes 200 * 130 * 0.01 = 260.
void Raise(ActionStruct& record, double percent) {
    record.value *= (percent + 100) * 0.01;
}
void Lower(ActionStruct& record, double percent) {
    record.value *= (100 - percent) * 0.01;
}
// Board space: a blow with y below -0.1 goes down the board.
bool IsDownward(const ActionStruct& record) {
    // The margin keeps level blows, with y at or near 0, from counting as downward.
    return record.vector3.y < -0.1f;
}

}  // namespace

void ThumpSkill::Init() {
    Describe(10001, "重击", SkillGrade::C, true, "攻击时25%概率造成额外{0}%伤害。");
    Listen(ActionPointType::OnAttack, -15, [](ActionStruct& record, const AbilityStruct& state) {
        // Rolls with the generator of the owner's arena, so a fight played aside draws from its
        // own generator. The chance of 25 is also written in the description and must be changed
        // in both places.
        if (CombatManager::GetPercentTrue(record.owner->Arena().Random(), 25, 100, 1000))
            Raise(record, state.value);
    });
}
double ThumpSkill::GetValue(int32_t /*level*/) const {
    return 30;
}

void FirstHandSkill::Init() {
    Describe(10005, "先发制人", SkillGrade::A, true, "先手攻击时造成的伤害+{0}%");
    Listen(ActionPointType::OnAttack, -1, [](ActionStruct& record, const AbilityStruct& state) {
        // Tests the flag on the striker's record, whereas SecondHandSkill tests it on the struck
        // pawn's.
        if (record.boolValue) Raise(record, state.value);
    });
}
double FirstHandSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void SecondHandSkill::Init() {
    Describe(10006, "后发制人", SkillGrade::A, true, "后手攻击时受到伤害-{0}%");
    Listen(ActionPointType::OnBeAttack, -1, [](ActionStruct& record, const AbilityStruct& state) {
        if (record.boolValue) Lower(record, state.value);
    });
}
double SecondHandSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void DownAttackSkill::Init() {
    Describe(10008, "下切之力", SkillGrade::A, true, "向下攻击时造成的伤害+{0}%");
    Listen(ActionPointType::OnAttack, -1, [](ActionStruct& record, const AbilityStruct& state) {
        if (IsDownward(record)) Raise(record, state.value);
    });
}
double DownAttackSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void UpDefenseSkill::Init() {
    Describe(10009, "顶上之御", SkillGrade::A, true, "向上攻击时受到的伤害-{0}%");
    // A downward blow comes from above: the carrier is the one striking upward.
    Listen(ActionPointType::OnBeAttack, -2, [](ActionStruct& record, const AbilityStruct& state) {
        if (IsDownward(record)) Lower(record, state.value);
    });
}
double UpDefenseSkill::GetValue(int32_t /*level*/) const {
    return 25;
}

void OneShotKillSkill::Init() {
    Describe(10033, "一击必杀", SkillGrade::S, true, "攻击时3%概率造成{0}%伤害");
    Listen(ActionPointType::OnAttack, -1, [](ActionStruct& record, const AbilityStruct& state) {
        // The value is the whole percentage and not an addition as in Raise: at 999, a blow of 100
        // becomes 999, where Raise would give 1099.
        if (CombatManager::GetPercentTrue(record.owner->Arena().Random(), 3, 100, 1000))
            record.value *= state.value * 0.01;
    });
}
double OneShotKillSkill::GetValue(int32_t /*level*/) const {
    return 999;
}

}  // namespace tarnel
