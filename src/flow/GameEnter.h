#pragma once
// Two entry points into the game flow, for controls of a scene.
#include "engine/scene/Component.h"

namespace tarnel {

class GameEnter : public engine::Component {
  public:
    static void StartGame();
    // Creates and runs the game-flow module, or re-enters the game state when it runs.
    static void EnterGameFlow();
    static void EndGame();
};

}  // namespace tarnel
