#pragma once
// Requests to change the game-flow state; the game manager alone handles them.
#include "model/EventDefineBase.h"

namespace tarnel {

struct SceneEventDefine {
    class ChangeToHomeScene : public FieldlessEventMessage<ChangeToHomeScene> {};
    // Re-enters the game state when it is already current, which rebuilds the board.
    class ChangeToGameScene : public FieldlessEventMessage<ChangeToGameScene> {};
};

}  // namespace tarnel
