#pragma once
// What the scene needs from a drawing back end. Coordinates are canvas units
// (a 1080 x 1920 portrait canvas, origin at its centre, y up); a world
// transform maps a node's local rect onto the canvas.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point at a font size (canvas units).
    virtual float Advance(char32_t codepoint, float size) = 0;
    virtual float LineHeight(float size) { return size * 1.3f; }
    virtual float Ascent(float size) { return size * 1.0f; }
};

// Fixed widths: full width for CJK and emoji, about half for the rest.
class FixedFontMetrics : public FontMetrics {
  public:
    float Advance(char32_t codepoint, float size) override;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    // A frame that draws again only `area` (canvas units) over the last one;
    // back ends that keep no last frame draw it whole.
    virtual void BeginPartialFrame(Color clear, const Rect& /*area*/) { BeginFrame(clear); }
    // A sprite (or a solid quad when `sprite` is null) stretched over `local`.
    virtual void DrawSprite(const Affine2& world, const Rect& local, const Sprite* sprite,
                            Color tint) = 0;
    // One run of text with its left end of the baseline at `origin` (local units).
    virtual void DrawText(const Affine2& world, Vec2 origin, std::string_view utf8, float size,
                          Color color, bool bold) = 0;
    virtual void EndFrame() = 0;
    virtual FontMetrics& Metrics() = 0;
    // Writes the last finished frame as a PNG; false when the back end cannot.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
    // Canvas point of a window pixel, for pointer input.
    virtual Vec2 WindowToCanvas(int x, int y) const {
        return {x - kCanvasWidth / 2, kCanvasHeight / 2 - y};
    }
};

class NullRenderer : public Renderer {
  public:
    void BeginFrame(Color) override {}
    void DrawSprite(const Affine2&, const Rect&, const Sprite*, Color) override { ++drawCalls; }
    void DrawText(const Affine2&, Vec2, std::string_view, float, Color, bool) override {
        ++drawCalls;
    }
    void EndFrame() override {}
    FontMetrics& Metrics() override { return _metrics; }
    long long drawCalls = 0;

  private:
    FixedFontMetrics _metrics;
};

}  // namespace engine
