#pragma once
// The record passed along a chain of listeners. It is a value: every listener
// gets its own copy and hands on the copy it wants the next one to see.
#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tarnel {

class Pawn;

struct ActionStruct {
    ActionType actionType = ActionType::Normal;
    // The pawn whose action point runs: the striker at OnAttack, the struck
    // at OnBeAttack, the killer at OnKill, the killed at OnBeKill.
    Pawn* owner = nullptr;
    Pawn* target = nullptr;
    // The damage of a blow.
    double value = 0;
    // Frame time at OnUpdate.
    float floatValue = 0;
    // Unit direction of the blow from striker to struck; zero without a blow.
    engine::Vec3 vector3;
    // At OnAttack: the striker opened the exchange. At OnBeAttack: the struck
    // pawn did not. At OnKill/OnBeKill: the kill came from skill damage.
    bool boolValue = false;
};

}  // namespace tarnel
