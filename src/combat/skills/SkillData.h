#pragma once
// Base of every skill. One object serves every pawn that carries the skill;
// what the skill remembers for a pawn lives in that pawn's AbilityStruct, so
// the object is never changed after Init. CombatComponent keeps
// AbilityStruct::amount; a unique skill is attached only for its first copy
// and detached only when its last copy goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "combat/AbilityStruct.h"
#include "combat/ActionStruct.h"
#include "combat/SkillModifier.h"
#include "model/Enums.h"

namespace tarnel {

class CombatComponent;
class Pawn;

class SkillData : public std::enable_shared_from_this<SkillData> {
  public:
    virtual ~SkillData() = default;

    // Sets the fields; run once when the skill enters the catalogue.
    virtual void Init() {}
    // A fresh state: this skill's id, one copy, no value, no time gathered.
    virtual AbilityStruct CreateAbilityStruct(CombatComponent& controller);
    virtual void OnAttach(CombatComponent& /*controller*/, AbilityStruct& /*abilityStruct*/,
                          const SkillModifier& /*skillModifier*/) {}
    virtual void OnDetach(CombatComponent& /*controller*/, AbilityStruct& /*abilityStruct*/,
                          const SkillModifier& /*skillModifier*/) {}
    virtual std::string GetName() const;
    // The strength of one copy granted at `level`; a pawn's state sums it
    // over the attached copies.
    virtual double GetValue(int32_t level) const { return level; }
    // The description with the value filled in, behind "(唯一)" for a unique
    // skill; nothing when the skill has no description.
    virtual std::optional<std::string> GetDesc(int32_t level) const;
    virtual std::string GetGrade() const;
    float GetWeight() const { return static_cast<float>(weight); }

    static bool IsFirstAttach(const AbilityStruct& abilityStruct) {
        return abilityStruct.amount == 1;
    }
    static bool IsLastDetach(const AbilityStruct& abilityStruct) {
        return abilityStruct.amount <= 0;
    }

    // Announces a kill made by a skill's own damage (`target` defaults to the
    // record's target); such a kill never picks up its loot.
    static void CheckDead(const ActionStruct& actionStruct, Pawn* target = nullptr);

    int32_t id = 0;
    std::string name;
    // {0} is the skill's value.
    std::string desc;
    std::string sprite;
    SkillGrade grade = SkillGrade::C;
    int32_t weight = 1;
    // Unique: a second copy on the same pawn adds nothing.
    bool isOnly = false;

  protected:
    void Describe(int32_t skillId, std::string skillName, SkillGrade skillGrade, bool unique,
                  std::string description);
    // `text` with "(唯一)" in front for a unique skill.
    std::string MarkUnique(std::string text) const;
};

}  // namespace tarnel
