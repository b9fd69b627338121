#pragma once
// One link of an action point's chain. A listener returns the record the
// chain goes on with (usually its input, possibly changed) or nothing to
// cancel the rest of the chain.
#include <cstdint>
#include <functional>
#include <optional>

#include "combat/AbilityStruct.h"
#include "combat/ActionStruct.h"

namespace tarnel {

// The ability is the state of the skill that added the listener on the pawn
// whose chain runs; null for the basic combat rules.
using ActionFunc = std::function<std::optional<ActionStruct>(ActionStruct, AbilityStruct*)>;
// For OnUpdate listeners that only count frame time: how many of the next
// `frames` frames of `dt` pass without the listener acting; with `apply`,
// counts all `frames` of them (the caller found that many can pass).
using SkipFunc = std::function<int(float dt, int frames, AbilityStruct*, bool apply)>;

class ActionListener {
  public:
    ActionListener(ActionFunc action, int32_t source, int32_t order)
        : action(std::move(action)), source(source), order(order) {}

    // Nothing when the listener has no function.
    std::optional<ActionStruct> TriggerAction(const ActionStruct& actionStruct,
                                              AbilityStruct* abilityStruct) const {
        return action ? action(actionStruct, abilityStruct) : std::nullopt;
    }

    ActionFunc action;
    // Empty: the listener may act in any frame, so no frame is skipped.
    SkipFunc skip;
    // The skill id that added it; 0 for the basic combat rules.
    int32_t source;
    // Position in the chain: lower runs first.
    int32_t order;
};

}  // namespace tarnel
