#pragma once
// Two entry points into the game flow, for controls of a scene.
#include "engine/scene/Component.h"

namespace tarnel {

class GameEnter : public engine::Component {
  public:
    static void StartGame();
    static void EndGame();
};

}  // namespace tarnel
