#pragma once
// Software rasterisation of drawn shapes into straight-alpha ARGB pixels,
// with anti-aliased edges. Each shape is a signed distance in pixels, so the
// border and the edge smoothing work the same way for all of them.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Row-major, top row first, 0xAARRGGBB.
std::vector<uint32_t> RasteriseShape(const SpriteDef& def, int width, int height);

}  // namespace engine
