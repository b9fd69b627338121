#pragma once
// The three kinds of skill: a modifier of one stat, listeners at action
// points, and an effect that runs at a fixed interval of frame time.
#include <functional>
#include <optional>
#include <vector>

#include "combat/ActionListener.h"
#include "combat/skills/SkillData.h"

namespace tarnel {

// The skill is a modifier of one stat, of strength state.value.
class ModifyStatSkill : public SkillData {
  public:
    void OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;
    void OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;

    StatType statType = StatType::Hp;
    StatModType statModType = StatModType::Flat;

  protected:
    void Modify(StatType stat, StatModType kind = StatModType::Flat);
};

struct ActionListenerData {
    ActionPointType actionPointType = ActionPointType::OnUpdate;
    int32_t actionListenerOrder = 0;
    ActionFunc OnAction;
};

// The skill is one or more listeners; they read the strength from state.value.
class ActionListenerSkill : public SkillData {
  public:
    void OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;
    void OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;

    std::vector<ActionListenerData> actionListenerDatas;

  protected:
    // Changes the record in place; the chain always goes on with it.
    using Effect = std::function<void(ActionStruct& record, const AbilityStruct& state)>;
    void Listen(ActionPointType point, int32_t order, Effect effect);
};

// The skill runs OnIntervalUpdate at most once a frame, each time its
// carrier's frame time has gathered more than `interval` seconds.
class IntervalUpdateSkill : public SkillData {
  public:
    void OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;
    void OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                  const SkillModifier& skillModifier) override;
    std::optional<ActionStruct> OnAction(ActionStruct record, AbilityStruct* state) const;
    // How many of the next `frames` frames of `dt` gather no more than the
    // interval; with `apply`, the timer counts all `frames`.
    int SkipFrames(float dt, int frames, AbilityStruct* state, bool apply) const;

    float interval = 1;
    int32_t order = 0;

  protected:
    virtual std::optional<ActionStruct> OnIntervalUpdate(ActionStruct record,
                                                         AbilityStruct& state) const = 0;
};

}  // namespace tarnel
