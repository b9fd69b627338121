#pragma once
// A pawn's combat state: its stats now; skills and action-point chains join
// it with the combat rules.
#include "combat/CombatStats.h"

namespace tarnel {

class Pawn;

class CombatComponent {
public:
    explicit CombatComponent(Pawn* owner) : owner(owner) {}
    // Runs the pawn's every-frame actions (regeneration and the like).
    void Tick(float dt);

    Pawn* owner;
    CombatStats stats;
};

}  // namespace tarnel
