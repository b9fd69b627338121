#pragma once
// A picture as content/sprites.json describes it: an emoji glyph, a PNG file
// or a drawn shape, with an optional tint. Back ends rasterise it once.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class SpriteKind { Emoji, Png, Shape };

// Drawn shapes: filled rounded rectangles (radius 0 is a plain rectangle),
// with an optional border, ellipses and hearts.
enum class ShapeKind { RoundRect, Ellipse, Heart };

struct SpriteDef {
    std::string location;
    SpriteKind kind = SpriteKind::Shape;
    std::string emoji;  // UTF-8 glyph for Emoji
    std::string file;   // path below the content folder for Png
    ShapeKind shape = ShapeKind::RoundRect;
    float radius = 0;  // corner radius, in units of the drawn size's shorter side (0..0.5)
    float border = 0;  // border width, same unit; 0 = none
    Color fill = Color::White();
    Color borderColor = Color::White();
    Color fill2 =
        Color::Clear();  // when set, a vertical gradient from fill (top) to fill2 (bottom)
    Color tint = Color::White();
    Vec2 size{100, 100};  // natural size in canvas units
};

struct Sprite {
    std::shared_ptr<const SpriteDef> def;
    Vec2 Size() const { return def ? def->size : Vec2{}; }
    const std::string& Location() const;
};

}  // namespace engine
