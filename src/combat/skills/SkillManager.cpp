/*
 * Builds the catalogue and answers lookups by id, by grade or in catalogue order. Skill objects
 * are made once in EverySkill and shared, while each manager has its own map and order list.
 * AddDescribed is the one place that fills these two, which keeps them in step. Skills from
 * outside enter through AddSkillData, which runs their Init first.
 */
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

// Drops this manager's references only. The shared skills live on in EverySkill, so another room's
// catalogue is not affected.
void SkillManager::OnDestroy() {
    engine::Log::Info("SkillManager:OnDestroy");
    skillDictionary.clear();
    _catalogueOrder.clear();
}

namespace {
// Every skill of the game, each made and described once per process: the
// skills hold no state of play, so every room's catalogue shares them.
const std::vector<std::shared_ptr<SkillData>>& EverySkill() {
    static const std::vector<std::shared_ptr<SkillData>> skills = [] {
        std::vector<std::shared_ptr<SkillData>> made = {
            std::make_shared<BaseHealSkill>(),
            std::make_shared<ThumpSkill>(),
            std::make_shared<StunSkill>(),
            std::make_shared<DoubleHitSkill>(),
            std::make_shared<ArmorBreakSkill>(),
            std::make_shared<FirstHandSkill>(),
            std::make_shared<SecondHandSkill>(),
            std::make_shared<DownAttackSkill>(),
            std::make_shared<UpDefenseSkill>(),
            std::make_shared<GoldenHandSkill>(),
            std::make_shared<ReboundDamageSkill>(),
            std::make_shared<VampireSkill>(),
            std::make_shared<SparkAttackSkill>(),
            std::make_shared<AddAttackSkill>(),
            std::make_shared<AddMaxHealSkill>(),
            std::make_shared<AddDefenseSkill>(),
            std::make_shared<SneakAttackSkill>(),
            std::make_shared<HonorOfWarSkill>(),
            std::make_shared<HolyPressureSkill>(),
            std::make_shared<BloodlustSkill>(),
            std::make_shared<WarSoulSkill>(),
            std::make_shared<BloodBladeSkill>(),
            std::make_shared<GrowthAttackSkill>(),
            std::make_shared<GrowthDefenseSkill>(),
            std::make_shared<GrowthHealthSkill>(),
            std::make_shared<OneShotKillSkill>(),
            std::make_shared<HuntForTreasureSkill>(),
            std::make_shared<PunctureSkill>(),
        };
        // Init belongs here and not in SkillManager::Init, which may run many times: a second Init
        // would append each listener again.
        for (const auto& skill : made) skill->Init();
        return made;
    }();
    return skills;
}
}  // namespace

void SkillManager::Init() {
    skillDictionary.clear();
    _catalogueOrder.clear();
    for (const auto& skill : EverySkill()) AddDescribed(skill);
}

// For a skill whose Init has not yet run; it cannot check the id earlier because Init is what sets
// it.
void SkillManager::AddSkillData(std::shared_ptr<SkillData> skillData) {
    skillData->Init();
    AddDescribed(std::move(skillData));
}

void SkillManager::AddDescribed(std::shared_ptr<SkillData> skillData) {
    // The first skill with an id stays and the later one is dropped, from the map and the order
    // list alike.
    if (skillDictionary.contains(skillData->id)) {
        engine::Log::Error("技能ID重复：" + std::to_string(skillData->id));
        return;
    }
    // Must come before the pointer is moved into the map, after which skillData is empty.
    _catalogueOrder.push_back(skillData->id);
    skillDictionary.emplace(skillData->id, std::move(skillData));
}

// The pointer is borrowed: the caller must not delete it, and it stays valid only while some
// shared_ptr holds the skill.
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

// Goes by the order list because the map sorts by id: PunctureSkill, 10026, is listed last but
// would come before GrowthHealthSkill, 10032, in the map.
std::vector<SkillData*> SkillManager::GetSkills() const {
    std::vector<SkillData*> all;
    all.reserve(_catalogueOrder.size());
    for (int32_t id : _catalogueOrder) all.push_back(GetSkillData(id));
    return all;
}

// "15" and "20" give "15=>20"; two equal texts give just the one, with no arrow.
std::string SkillManager::GetUpLevelString(const std::string& origin, const std::string& up) {
    return origin == up ? origin : origin + "=>" + up;
}

}  // namespace tarnel
