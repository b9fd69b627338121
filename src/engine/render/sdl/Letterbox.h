#pragma once
// Fits the portrait canvas into a pixel area, keeping its aspect and centring
// it; the bars left over stay outside the canvas.
#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
    float scale = 1;                 // pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // pixel position of the canvas's top-left corner

    static Letterbox Fit(int pixelWidth, int pixelHeight);
    Vec2 CanvasToPixel(Vec2 canvas) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
};

}  // namespace engine
