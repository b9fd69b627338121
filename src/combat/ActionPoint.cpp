/*
 * Keeps listeners in a vector that is sorted only when a chain runs, then passes one record
 * through them, each getting what the one before it returned. Adding marks the list dirty; the
 * next run sorts it and clears the mark. An empty result ends the chain and is what the caller
 * receives.
 */
#include "combat/ActionPoint.h"

#include <algorithm>

#include "combat/CombatComponent.h"

namespace tarnel {

void ActionPoint::AddListener(std::shared_ptr<ActionListener> listener) {
    Listeners.push_back(std::move(listener));
    isDirty = true;
}

void ActionPoint::RemoveListener(const std::shared_ptr<ActionListener>& listener) {
    auto it = std::find(Listeners.begin(), Listeners.end(), listener);
    if (it != Listeners.end()) Listeners.erase(it);
}

bool ActionPoint::RemoveAllListenersFromSource(int32_t source) {
    return std::erase_if(Listeners, [source](const auto& l) { return l->source == source; }) > 0;
}

void ActionPoint::RemoveAllListeners() {
    Listeners.clear();
}

// With a.order -20 and b.order 10 this gives 1; the sort puts a first only for a negative result,
// so -20 lands last and runs first.
int ActionPoint::CompareCombatAction(const ActionListener& a, const ActionListener& b) const {
    if (a.order < b.order) return 1;
    if (a.order > b.order) return -1;
    return 0;
}

std::optional<ActionStruct> ActionPoint::TriggerAllActions(const ActionStruct& actionStruct,
                                                           CombatComponent& controller) {
    // Without listeners nothing was cancelled, so the caller gets its record back.
    if (Listeners.empty()) return actionStruct;
    if (isDirty) {
        // Descending order, so the walk from the end below runs ascending.
        std::stable_sort(Listeners.begin(), Listeners.end(), [this](const auto& a, const auto& b) {
            return CompareCombatAction(*a, *b) < 0;
        });
        isDirty = false;
    }
    std::optional<ActionStruct> current = actionStruct;
    for (size_t i = Listeners.size(); i-- > 0;) {
        if (!current) return std::nullopt;
        // Held for the call: a kill inside the chain may release the pawn's card.
        std::shared_ptr<ActionListener> listener = Listeners[i];
        current = listener->TriggerAction(*current, controller.GetAbilityStruct(listener->source));
    }
    return current;
}

}  // namespace tarnel
