/*
 * Converts between canvas units, whose origin is the centre with y up, and output pixels, counted
 * from the top left with y down.
 */
#include "engine/render/sdl/Letterbox.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

Letterbox Letterbox::Fit(int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.scale = std::min(pixelWidth / kCanvasWidth, pixelHeight / kCanvasHeight);
    // An output of zero size would give scale 0, and PixelToCanvas divides by it.
    if (box.scale <= 0) box.scale = 1;
    box.offsetX = (pixelWidth - kCanvasWidth * box.scale) / 2;
    box.offsetY = (pixelHeight - kCanvasHeight * box.scale) / 2;
    return box;
}

Vec2 Letterbox::CanvasToPixel(Vec2 canvas) const {
    return {offsetX + (canvas.x + kCanvasWidth / 2) * scale,
            offsetY + (kCanvasHeight / 2 - canvas.y) * scale};
}

Vec2 Letterbox::PixelToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale - kCanvasWidth / 2,
            kCanvasHeight / 2 - (pixel.y - offsetY) / scale};
}

}  // namespace engine
