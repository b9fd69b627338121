#pragma once
// A pawn's combat state: its stats, the skills it carries and its action
// points. The constructor registers the basic rules of a fight (damage,
// dodge, stun, taking damage, death) as listeners of source 0; skills add
// theirs under their own id. Skills are granted by a source (an equipment
// slot, -1 for the hero's base skill) and withdrawn by that source.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combat/AbilityStruct.h"
#include "combat/ActionPoint.h"
#include "combat/CombatStats.h"
#include "combat/SkillModifier.h"

namespace tarnel {

class Pawn;

class CombatComponent {
  public:
    explicit CombatComponent(Pawn* owner);
    // A copy for `owner`: the same stats, skill states, grants and listeners
    // (listeners are shared, they hold no state of their own).
    CombatComponent(const CombatComponent& other, Pawn* owner);
    // Only through the copy above, which points at its own OnUpdate.
    CombatComponent(const CombatComponent&) = delete;
    CombatComponent& operator=(const CombatComponent&) = delete;

    // Runs OnUpdate (regeneration and other interval skills) with the frame time.
    void OnUpdate(float deltaTime);
    // Fast-forward: how many of the next `frames` OnUpdate calls with
    // `deltaTime` would make no listener act. The answer is kept and counted
    // down as frames pass, skipped or run; listeners and skills are changed
    // through the methods below, which forget it.
    int SkippableUpdates(float deltaTime, int frames);
    // Counts `frames` such calls on the timers instead (at most SkippableUpdates).
    void SkipUpdates(float deltaTime, int frames);
    // False when OnUpdate has no listener, so it does nothing. Inline: the
    // frame loop asks it of every card, several times a frame.
    bool HasUpdates() const { return _onUpdate && !_onUpdate->Listeners.empty(); }

    // A point that was never created returns the record unchanged.
    std::optional<ActionStruct> TriggerAllActions(ActionPointType type,
                                                  const ActionStruct& actionStruct);
    std::shared_ptr<ActionListener> AddActionListener(ActionPointType type, ActionFunc action,
                                                      int32_t source, int32_t order);
    void AddListener(ActionPointType type, std::shared_ptr<ActionListener> listener);
    void RemoveListener(ActionPointType type, const std::shared_ptr<ActionListener>& listener);
    bool RemoveAllListenersFromSource(ActionPointType type, int32_t source);
    void RemoveAllListeners();
    ActionPoint* GetActionPoint(ActionPointType type);
    AbilityStruct* GetAbilityStruct(int32_t id);

    // Skill id 0 does nothing. A second copy of a unique skill only counts;
    // every copy of a non-unique skill is attached. The skill is looked up in
    // SkillManager (SkillData::isOnly, CreateAbilityStruct, OnAttach).
    void AddSkillModifier(int32_t skill_id, int32_t level, int32_t source);
    // Withdraws every grant of `source`, newest first; a unique skill is
    // detached only with its last copy (SkillData::OnDetach).
    void RemoveSkillModifier(int32_t source);

    Pawn* owner;
    CombatStats stats;
    std::map<int32_t, AbilityStruct> abilityStructDictionary;
    std::map<ActionPointType, ActionPoint> ActionPoints;
    // The grants held, in the order they were added.
    std::vector<SkillModifier> skillModifierList;

  private:
    // The quiet frames ahead for frames of `dt`: exactly `frames` when
    // `exact`, else at least that many. While it is kept the listeners and
    // skills stay as they were, so are their states.
    struct QuietFrames {
        float dt;
        int frames;
        bool exact;
        std::vector<std::pair<const ActionListener*, AbilityStruct*>> listeners;
    };
    // OnUpdate's listeners came or went: the owner tells whoever runs its updates.
    void NoteUpdatesChanged() const;
    // The listeners' own answer, none kept.
    int AskListeners(float deltaTime, int frames);
    // `frames` quiet frames of `deltaTime` passed; false when they were not
    // known to be quiet, which forgets the count.
    bool PassQuiet(float deltaTime, int frames);
    // Counts `frames` quiet frames on the listeners' timers, as they were kept.
    void CountQuiet(float deltaTime, int frames);

    // ActionPoints' OnUpdate entry once it exists (map entries stay put):
    // asked every frame of every card, it is not looked up each time.
    ActionPoint* _onUpdate = nullptr;
    // Asked of every ticking card before each run of skipped frames, while a
    // timer crosses its interval once in hundreds of frames.
    std::optional<QuietFrames> _quiet;
};

}  // namespace tarnel
