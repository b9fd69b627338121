/*
 * Turns a sprite definition into pixels by measuring, at each pixel's centre, a distance to the
 * shape's edge that is negative inside. RasteriseShape takes that distance from ShapeDistance and
 * uses it twice, for the edge coverage and for the blend from border to fill, before Pack builds
 * the pixel. Shape coordinates are centred on the image with y up, while rows run down.
 */
#include "engine/render/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance from the edge of a rounded box centred at the origin; negative inside.
float RoundRectDistance(float x, float y, float halfW, float halfH, float radius) {
    // Measured from the corner circle's centre: with half sizes 10 and radius 4, the point (10, 0)
    // gives qx 4 and qy -6, so the distance is 4 - 4 = 0.
    float qx = std::fabs(x) - halfW + radius;
    float qy = std::fabs(y) - halfH + radius;
    float outside = Length(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// First-order distance to the ellipse: the implicit value over its gradient.
float EllipseDistance(float x, float y, float rx, float ry) {
    float u = x / rx, v = y / ry;
    float f = Length(u, v) - 1;
    float gradient = Length(u / rx, v / ry);
    // The gradient vanishes at the centre, where the division below would fail; the nearest edge
    // there is one smaller radius away.
    if (gradient < 1e-6f) return -std::min(rx, ry);
    return f * Length(u, v) / gradient;
}

// Heart made of two circles and the square below them, in a unit space with
// the tip at (0, 0); it spans |x| <= 0.604 and 0 <= y <= 1.104.
constexpr float kHeartHalfWidth = 0.25f + 0.35355339f;
constexpr float kHeartHeight = 0.75f + 0.35355339f;

float HeartUnitDistance(float x, float y) {
    x = std::fabs(x);
    // Above this diagonal the nearest edge is the circle's arc. Below it, the nearest is either
    // the notch at (0, 1) or the side y = x, and x > y means outside.
    if (y + x > 1) return Length(x - 0.25f, y - 0.75f) - 0.35355339f;
    float toTop = Length(x, y - 1);
    float t = 0.5f * std::max(x + y, 0.f);
    float toDiagonal = Length(x - t, y - t);
    return std::min(toTop, toDiagonal) * (x - y > 0 ? 1.f : -1.f);
}

float HeartDistance(float x, float y, float halfW, float halfH) {
    float sx = halfW / kHeartHalfWidth, sy = 2 * halfH / kHeartHeight;
    // y up from the heart's tip at the bottom edge.
    float d = HeartUnitDistance(x / sx, (y + halfH) / sy);
    // Under uneven stretching the smaller scale keeps the result from exceeding the true distance.
    return d * std::min(sx, sy);
}

float ShapeDistance(const SpriteDef& def, float x, float y, float halfW, float halfH) {
    switch (def.shape) {
        case ShapeKind::Ellipse:
            return EllipseDistance(x, y, halfW, halfH);
        case ShapeKind::Heart:
            return HeartDistance(x, y, halfW, halfH);
        case ShapeKind::RoundRect:
            break;
    }
    // A fraction of the shorter side: 0.25 on a 40 by 20 box gives 5 pixels.
    float radius = std::clamp(def.radius, 0.f, 0.5f) * 2 * std::min(halfW, halfH);
    return RoundRectDistance(x, y, halfW, halfH, radius);
}

// Coverage scales alpha only, since the pixels are not premultiplied.
uint32_t Pack(Color c, float coverage) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
    return byte(c.a * coverage) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

std::vector<uint32_t> RasteriseShape(const SpriteDef& def, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    float halfW = width / 2.f, halfH = height / 2.f;
    float borderWidth = std::max(def.border, 0.f) * std::min(width, height);
    bool gradient = def.fill2.a > 0;
    for (int row = 0; row < height; ++row) {
        float y = halfH - (row + 0.5f);
        Color fill =
            gradient ? Lerp(def.fill, def.fill2, height > 1 ? row / (height - 1.f) : 0) : def.fill;
        for (int col = 0; col < width; ++col) {
            float x = col + 0.5f - halfW;
            float d = ShapeDistance(def, x, y, halfW, halfH);
            // An edge through the pixel's centre gives half coverage; half a pixel further in
            // gives full.
            float coverage = Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            Color c = fill;
            // The same ramp moved inwards: with a border of 3, d = -2 is all border, -3 an even
            // mix and -4 all fill.
            if (borderWidth > 0) c = Lerp(def.borderColor, fill, Clamp01(0.5f - (d + borderWidth)));
            pixels[static_cast<size_t>(row) * width + col] = Pack(c, coverage);
        }
    }
    return pixels;
}

}  // namespace engine
