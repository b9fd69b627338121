#pragma once
// A picture button with a small icon before its bold label: the label sits
// in the child "Text", the icon in "Icon".
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace tarnel::ui {

engine::Button* AddIconButton(engine::Node* parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size, const std::string& spriteLoc,
                              const std::string& iconLoc, const std::string& label, float fontSize);

}  // namespace tarnel::ui
