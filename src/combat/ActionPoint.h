#pragma once
// A named moment of a pawn's life with its ordered chain of listeners.
// Listeners are sorted lazily, before the first run after an addition;
// removing keeps the sorted order valid and does not re-sort. Listeners of
// equal order run in no fixed order.
#include <memory>
#include <optional>
#include <vector>

#include "combat/ActionListener.h"

namespace tarnel {

class CombatComponent;

class ActionPoint {
  public:
    virtual ~ActionPoint() = default;

    void AddListener(std::shared_ptr<ActionListener> listener);
    // Removes that listener object (its first occurrence).
    void RemoveListener(const std::shared_ptr<ActionListener>& listener);
    // True when at least one listener of `source` was removed.
    virtual bool RemoveAllListenersFromSource(int32_t source);
    void RemoveAllListeners();
    // 1 when a.order < b.order, -1 when greater, 0 when equal: the list is
    // kept in descending order and walked from its end.
    virtual int CompareCombatAction(const ActionListener& a, const ActionListener& b) const;

    // Runs the chain in ascending order; nothing when a listener cancelled.
    // Each listener receives `controller`'s state of the skill that added it.
    std::optional<ActionStruct> TriggerAllActions(const ActionStruct& actionStruct,
                                                  CombatComponent& controller);

    std::vector<std::shared_ptr<ActionListener>> Listeners;
    bool isDirty = true;
};

}  // namespace tarnel
