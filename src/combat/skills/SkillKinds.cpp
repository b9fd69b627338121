/*
 * Connects skills to a pawn's CombatComponent when copies are attached and detached. A stat skill
 * adds modifiers, a listener skill registers its prepared list, and an interval skill registers a
 * single update listener. What they register is filed under the skill id, so detaching removes it
 * by that id. The copy count must already be updated when OnAttach or OnDetach runs, since both
 * decide by it.
 */
#include "combat/skills/SkillKinds.h"

#include "combat/CombatComponent.h"

namespace tarnel {

void ModifyStatSkill::OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                               const SkillModifier& skillModifier) {
    const double v = GetValue(skillModifier.level);
    abilityStruct.value += v;
    controller.stats.GetStat(statType).AddModifier(v, id, statModType);
}

// Removal by id takes off the modifiers of all copies at once. With two copies of 10 and one
// leaving, value drops from 20 to 10, both modifiers go, and one of 10 is put back.
void ModifyStatSkill::OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                               const SkillModifier& skillModifier) {
    abilityStruct.value -= GetValue(skillModifier.level);
    Stat& stat = controller.stats.GetStat(statType);
    stat.RemoveAllModifiersFromSource(id);
    // The copies still attached come back as one modifier of their sum.
    if (abilityStruct.amount > 0) stat.AddModifier(abilityStruct.value, id, statModType);
}

void ModifyStatSkill::Modify(StatType stat, StatModType kind) {
    statType = stat;
    statModType = kind;
}

void ActionListenerSkill::OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                                   const SkillModifier& skillModifier) {
    // Registered for the first copy only; later copies just raise value. Registering again would
    // run the effect once per copy on an already summed strength.
    if (IsFirstAttach(abilityStruct))
        for (const ActionListenerData& data : actionListenerDatas)
            controller.AddActionListener(data.actionPointType, data.OnAction, id,
                                         data.actionListenerOrder);
    abilityStruct.value += GetValue(skillModifier.level);
}

void ActionListenerSkill::OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                                   const SkillModifier& skillModifier) {
    abilityStruct.value -= GetValue(skillModifier.level);
    if (IsLastDetach(abilityStruct))
        for (const ActionListenerData& data : actionListenerDatas)
            controller.RemoveAllListenersFromSource(data.actionPointType, id);
}

// Appends to the list, so running Init twice on one object would double its effects.
void ActionListenerSkill::Listen(ActionPointType point, int32_t order, Effect effect) {
    // Without a state the effect is skipped and the record goes on unchanged. The record is a
    // copy, so an effect's changes travel on through the returned value.
    auto action = [effect = std::move(effect)](ActionStruct record, AbilityStruct* state) {
        if (state) effect(record, *state);
        return std::optional<ActionStruct>(record);
    };
    actionListenerDatas.push_back({point, order, std::move(action)});
}

void IntervalUpdateSkill::OnAttach(CombatComponent& controller, AbilityStruct& abilityStruct,
                                   const SkillModifier& /*skillModifier*/) {
    if (!IsFirstAttach(abilityStruct)) return;
    // The listener holds the skill: a pawn may still tick after the catalogue is gone.
    auto self = std::static_pointer_cast<const IntervalUpdateSkill>(shared_from_this());
    auto listener = controller.AddActionListener(
        ActionPointType::OnUpdate,
        [self](ActionStruct record, AbilityStruct* state) { return self->OnAction(record, state); },
        id, order);
    listener->skip = [self](float dt, int frames, AbilityStruct* state, bool apply) {
        return self->SkipFrames(dt, frames, state, apply);
    };
}

void IntervalUpdateSkill::OnDetach(CombatComponent& controller, AbilityStruct& abilityStruct,
                                   const SkillModifier& /*skillModifier*/) {
    if (IsLastDetach(abilityStruct))
        controller.RemoveAllListenersFromSource(ActionPointType::OnUpdate, id);
}

// Lets a caller pass over frames in which the effect would not run. With interval 5, timer 3 and
// dt 1, ten frames asked for give 2: the sums 4 and 5 are quiet, 6 is not. With apply the limit is
// not tested, so the caller should first ask how many frames are quiet.
int IntervalUpdateSkill::SkipFrames(float dt, int frames, AbilityStruct* state, bool apply) const {
    if (!state) return frames;
    // The same sums OnAction makes, frame by frame, so skipped frames stay on its timer.
    float gathered = state->remainingTimer;
    int quiet = 0;
    for (; quiet < frames && (apply || gathered + dt <= interval); ++quiet) gathered += dt;
    if (apply) state->remainingTimer = gathered;
    return quiet;
}

std::optional<ActionStruct> IntervalUpdateSkill::OnAction(ActionStruct record,
                                                          AbilityStruct* state) const {
    if (!state) return record;
    state->remainingTimer += record.floatValue;
    // Reaching the interval exactly is not enough; it must be exceeded. Subtracting it keeps the
    // surplus: a timer of 12 with interval 5 fires once, leaves 7, and fires again on the next
    // frame.
    if (state->remainingTimer <= interval) return record;
    state->remainingTimer -= interval;
    return OnIntervalUpdate(record, *state);
}

}  // namespace tarnel
