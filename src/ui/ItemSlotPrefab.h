#pragma once
// Builds an item slot of `side` × `side` units: rarity background, frame and
// marks, the picture with its three texts and padlock, the selection frame
// of its toggle, the capacity lock, and the outline shown while empty.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace tarnel {

class UIItemSlot;

UIItemSlot* BuildItemSlot(engine::Node* parent, const std::string& name, engine::Vec2 position,
                          float side, const std::string& emptyIconLoc = "");

}  // namespace tarnel
