/*
 * Supplies what the kinds of skill share: a fresh per-pawn state, translated texts, the kill check
 * and the setter that Init uses. Texts are stored as written and translated on request, so a skill
 * object holds no translated string.
 */
#include "combat/skills/SkillData.h"

#include "combat/CombatManager.h"
#include "combat/Pawn.h"
#include "model/LocalizationUtils.h"

namespace tarnel {

AbilityStruct SkillData::CreateAbilityStruct(CombatComponent& /*controller*/) {
    // The third field is the number of copies. It starts at 1 because IsFirstAttach tests for
    // exactly 1, and a first copy would otherwise register no listeners.
    return AbilityStruct{id, 0, 1, 0};
}

std::string SkillData::GetName() const {
    return LocalizationUtils::GetTranslation(name).value_or("");
}

std::optional<std::string> SkillData::GetDesc(int32_t level) const {
    if (desc.empty()) return std::nullopt;
    return MarkUnique(LocalizationUtils::GetTranslation(desc, GetValue(level)).value_or(""));
}

std::string SkillData::GetGrade() const {
    return LocalizationUtils::GetSkillGradeDisplay(grade);
}

// Call it after the damage has been applied. A living pawn, a missing owner or a missing target
// makes it do nothing.
void SkillData::CheckDead(const ActionStruct& actionStruct, Pawn* target) {
    Pawn* killed = target ? target : actionStruct.target;
    if (!killed || !actionStruct.owner || killed->IsAlive()) return;
    CombatManager::NotifyKill(*actionStruct.owner, *killed, actionStruct.vector3, true);
}

// Leaves weight, sprite and the fields of derived classes alone; a skill that needs other values
// sets them in its own Init.
void SkillData::Describe(int32_t skillId, std::string skillName, SkillGrade skillGrade, bool unique,
                         std::string description) {
    id = skillId;
    name = std::move(skillName);
    grade = skillGrade;
    isOnly = unique;
    desc = std::move(description);
}

std::string SkillData::MarkUnique(std::string text) const {
    return isOnly ? LocalizationUtils::GetTranslation("(唯一)").value_or("") + text : text;
}

}  // namespace tarnel
