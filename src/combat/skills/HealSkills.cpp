/*
 * Restores the carrier's health on an attack, on a kill or at a fixed interval. The first two
 * kinds heal by state.value, which sums the attached copies, while the interval skill works out
 * its amount afresh from the carrier's level at each heal.
 */
#include "combat/skills/HealSkills.h"

#include "combat/Pawn.h"
#include "model/LocalizationUtils.h"

namespace tarnel {

void VampireSkill::Init() {
    Describe(10014, "汲血", SkillGrade::C, false, "每次攻击后回复{0}点生命");
    // Heals on the attack itself, without looking at a target or at the damage done. A level 1
    // copy restores 15, a level 3 copy 25.
    Listen(ActionPointType::OnAttack, -2, [](ActionStruct& record, const AbilityStruct& state) {
        record.owner->Heal(state.value);
    });
}
double VampireSkill::GetValue(int32_t level) const {
    return 5.0 * level + 10;
}

void BloodlustSkill::Init() {
    Describe(10023, "嗜血", SkillGrade::B, false, "击杀敌人后，恢复{0}点血量");
    Listen(ActionPointType::OnKill, 0, [](ActionStruct& record, const AbilityStruct& state) {
        record.owner->Heal(state.value);
    });
}
double BloodlustSkill::GetValue(int32_t /*level*/) const {
    return 170;
}

void WarSoulSkill::Init() {
    Describe(10024, "战魂", SkillGrade::A, false, "击杀敌人后，恢复{0}%最大血量点血量");
    // A share of maximum health, so it grows with the carrier: one copy at 1000 restores 70, two
    // copies 140.
    Listen(ActionPointType::OnKill, 0, [](ActionStruct& record, const AbilityStruct& state) {
        record.owner->Heal(state.value / 100 * record.owner->MaxHealth());
    });
}
double WarSoulSkill::GetValue(int32_t /*level*/) const {
    return 7;
}

void BaseHealSkill::Init() {
    Describe(10000, "基础回复", SkillGrade::C, false, "每{1}秒回复{0}点血量");
    weight = 0;  // never rolled onto equipment
    interval = 5;
}
double BaseHealSkill::GetValue(int32_t level) const {
    return 10 * level + 20;
}

// Overridden because the base passes only the skill's value, and this text also has a place for
// the interval.
std::optional<std::string> BaseHealSkill::GetDesc(int32_t level) const {
    if (desc.empty()) return std::nullopt;
    return MarkUnique(
        LocalizationUtils::GetTranslation(desc, GetValue(level), interval).value_or(""));
}

std::optional<ActionStruct> BaseHealSkill::OnIntervalUpdate(ActionStruct record,
                                                            AbilityStruct& state) const {
    Pawn& carrier = *record.owner;
    // The timer has already been charged for this interval, so a pass at full health is spent and
    // not saved for later.
    if (carrier.IsAlive() && carrier.Health() < carrier.MaxHealth()) {
        // Assigned, not added: the interval kind does not sum copies. At level 5 the heal is 10 *
        // 5 + 20 = 70.
        state.value = GetValue(carrier.Level);
        carrier.Heal(state.value);
    }
    return record;
}

}  // namespace tarnel
