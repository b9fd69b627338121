#include "combat/skills/GrowthSkills.h"

#include "board/Card.h"
#include "board/EffectManager.h"
#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "player/LocalizationUtils.h"

namespace tarnel {

namespace {

void ShowGrowth(const Pawn& carrier, StatType stat, double amount) {
    if (!carrier.card || !engine::ModuleRegistry::Contains<EffectManager>()) return;
    const std::string text =
        LocalizationUtils::GetStatTypeDisplayName(stat) + "+" + engine::ToText(amount);
    engine::ModuleRegistry::GetInstance<EffectManager>()->PlayNormalText(
        text, carrier.card->GetNode(), carrier.card->CardPosition, 0.2f);
}

}  // namespace

void GrowthStatSkill::Grow(StatType stat) {
    Listen(ActionPointType::OnKill, 0, [stat](ActionStruct& record, const AbilityStruct& state) {
        if (!CombatManager::GetPercentTrue(15, 100, 1000)) return;
        ShowGrowth(*record.owner, stat, state.value);
        AddAttribute(stat, state.value);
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
