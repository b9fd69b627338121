#pragma once
// The mark a hit leaves on a card's picture: it is punched away and back, and
// its colour comes back to white after a short wait, in one tween.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace tarnel {

// Draws value for value what DoColorAfter(picture, 0.07, white, 0.08) and
// DoPunchPosition(picture, punch, 0.15, 1, 1) made one after the other drew.
engine::TweenPtr PlayHitMark(engine::Node* picture, engine::Vec3 punch);

}  // namespace tarnel
