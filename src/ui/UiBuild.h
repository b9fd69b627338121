#pragma once
// Small helpers for the prefab builders: a child node with a rect, a picture
// from the sprite catalogue, a text. Layout numbers stay in the builders.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace tarnel::ui {

engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
// Pictures do not catch clicks unless asked, so the button they decorate gets them.
engine::Image* AddImage(engine::Node* node, const std::string& spriteLoc, bool catchClicks = false);
engine::Text* AddText(engine::Node* node, const std::string& text, float size,
                      engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter, bool bold = false);

}  // namespace tarnel::ui
