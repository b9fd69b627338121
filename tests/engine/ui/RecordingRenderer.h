/*
 * Lets tests check drawing without a screen. Draw calls are appended in call order and BeginFrame
 * clears nothing, so records from several frames pile up unless the test empties the vectors.
 */
#pragma once
// A renderer that keeps what it was asked to draw, and metrics that count
// how often text was measured.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::testing {

class CountingMetrics : public FixedFontMetrics {
  public:
    float Advance(char32_t codepoint, float size) override {
        // Counts one per codepoint asked for, not per string. The width still comes from the base
        // class, so counting does not alter layout.
        ++advanceCalls;
        return FixedFontMetrics::Advance(codepoint, size);
    }
    int advanceCalls = 0;
};

struct DrawnText {
    Vec2 origin;
    std::string text;
    float size;
    Color color;
    bool bold;
};

struct DrawnSprite {
    Rect rect;
    // Not owned; the record keeps just the pointer it was given.
    const Sprite* sprite;
    Color tint;
};

class RecordingRenderer : public Renderer {
  public:
    void BeginFrame(Color) override {}
    // The transform is dropped, so recorded rectangles are local, not world, coordinates.
    void DrawSprite(const Affine2&, const Rect& local, const Sprite* sprite, Color tint) override {
        sprites.push_back({local, sprite, tint});
    }
    void DrawText(const Affine2&, Vec2 origin, std::string_view utf8, float size, Color color,
                  bool bold) override {
        // The view is copied into a string because the caller's buffer may be gone when the test
        // reads it.
        texts.push_back({origin, std::string(utf8), size, color, bold});
    }
    void EndFrame() override {}
    FontMetrics& Metrics() override { return metrics; }

    std::vector<DrawnText> texts;
    std::vector<DrawnSprite> sprites;
    CountingMetrics metrics;
};

}  // namespace engine::testing
