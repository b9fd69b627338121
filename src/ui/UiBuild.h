#pragma once
// Small helpers for the prefab builders: a child node with a rect, a picture
// from the sprite catalogue, a text. Layout numbers stay in the builders.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class CatalogSprite;
class Image;
class Node;
class Text;
}  // namespace engine

namespace tarnel::ui {

// The colours the screens share: titles and prices, captions, gains.
inline constexpr engine::Color kGold = engine::Color::Rgb(245, 197, 66);
inline constexpr engine::Color kMuted = engine::Color::Rgb(170, 176, 204);
inline constexpr engine::Color kGain = engine::Color::Rgb(110, 226, 136);

engine::Node* Child(engine::Node* parent, std::string name, engine::Vec2 position,
                    engine::Vec2 size);
// Pictures do not catch clicks unless asked, so the button they decorate gets them.
engine::Image* AddImage(engine::Node* node, const std::string& spriteLoc, bool catchClicks = false);
// The same for a picture the builder keeps (it makes it for many nodes).
engine::Image* AddImage(engine::Node* node, const engine::CatalogSprite& sprite,
                        bool catchClicks = false);
engine::Text* AddText(engine::Node* node, const std::string& text, float size,
                      engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter,
                      bool bold = false);
// A child holding a bold text, tinted through its node's colour.
engine::Text* AddLabel(engine::Node* parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, float fontSize,
                       engine::Color color,
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A root the size of the canvas.
std::unique_ptr<engine::Node> Screen(const std::string& name);
// A picture button with a centred bold label in its child "Text".
engine::Button* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& spriteLoc, const std::string& label,
                          float fontSize);
// The button on the node at `path` under `root`, or null.
engine::Button* FindButton(engine::Node* root, std::string_view path);

}  // namespace tarnel::ui
