#include "combat/skills/SkillManager.h"

#include "combat/skills/BlowSkills.h"
#include "combat/skills/ExtraDamageSkills.h"
#include "combat/skills/FightStatSkills.h"
#include "combat/skills/GrowthSkills.h"
#include "combat/skills/HealSkills.h"
#include "combat/skills/StatSkills.h"
#include "engine/core/Log.h"

namespace tarnel {

void SkillManager::OnCreate(const std::any& /*createParam*/) {
    Init();
}

void SkillManager::OnDestroy() {
    engine::Log::Info("SkillManager:OnDestroy");
    skillDictionary.clear();
    _catalogueOrder.clear();
}

void SkillManager::Init() {
    skillDictionary.clear();
    _catalogueOrder.clear();
    AddSkillData(std::make_shared<BaseHealSkill>());
    AddSkillData(std::make_shared<ThumpSkill>());
    AddSkillData(std::make_shared<StunSkill>());
    AddSkillData(std::make_shared<DoubleHitSkill>());
    AddSkillData(std::make_shared<ArmorBreakSkill>());
    AddSkillData(std::make_shared<FirstHandSkill>());
    AddSkillData(std::make_shared<SecondHandSkill>());
    AddSkillData(std::make_shared<DownAttackSkill>());
    AddSkillData(std::make_shared<UpDefenseSkill>());
    AddSkillData(std::make_shared<GoldenHandSkill>());
    AddSkillData(std::make_shared<ReboundDamageSkill>());
    AddSkillData(std::make_shared<VampireSkill>());
    AddSkillData(std::make_shared<SparkAttackSkill>());
    AddSkillData(std::make_shared<AddAttackSkill>());
    AddSkillData(std::make_shared<AddMaxHealSkill>());
    AddSkillData(std::make_shared<AddDefenseSkill>());
    AddSkillData(std::make_shared<SneakAttackSkill>());
    AddSkillData(std::make_shared<HonorOfWarSkill>());
    AddSkillData(std::make_shared<HolyPressureSkill>());
    AddSkillData(std::make_shared<BloodlustSkill>());
    AddSkillData(std::make_shared<WarSoulSkill>());
    AddSkillData(std::make_shared<BloodBladeSkill>());
    AddSkillData(std::make_shared<GrowthAttackSkill>());
    AddSkillData(std::make_shared<GrowthDefenseSkill>());
    AddSkillData(std::make_shared<GrowthHealthSkill>());
    AddSkillData(std::make_shared<OneShotKillSkill>());
    AddSkillData(std::make_shared<HuntForTreasureSkill>());
    AddSkillData(std::make_shared<PunctureSkill>());
}

void SkillManager::AddSkillData(std::shared_ptr<SkillData> skillData) {
    skillData->Init();
    if (skillDictionary.contains(skillData->id)) {
        engine::Log::Error("技能ID重复：" + std::to_string(skillData->id));
        return;
    }
    _catalogueOrder.push_back(skillData->id);
    skillDictionary.emplace(skillData->id, std::move(skillData));
}

SkillData* SkillManager::GetSkillData(int32_t id) const {
    auto it = skillDictionary.find(id);
    return it == skillDictionary.end() ? nullptr : it->second.get();
}

std::vector<SkillData*> SkillManager::GetSkillDataByGrade(SkillGrade grade) const {
    std::vector<SkillData*> found;
    for (SkillData* skill : GetSkills())
        if (skill->grade == grade) found.push_back(skill);
    return found;
}

std::vector<SkillData*> SkillManager::GetSkills() const {
    std::vector<SkillData*> all;
    all.reserve(_catalogueOrder.size());
    for (int32_t id : _catalogueOrder) all.push_back(GetSkillData(id));
    return all;
}

std::string SkillManager::GetUpLevelString(const std::string& origin, const std::string& up) {
    return origin == up ? origin : origin + "=>" + up;
}

}  // namespace tarnel
