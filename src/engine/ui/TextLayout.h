#pragma once
// Places rich-text runs in a rect: lines break at "\n", after spaces and
// around CJK characters (never before closing punctuation such as "，。！？"
// nor after an opening one); a word longer than the line breaks anyway.
// Pure code: measures through FontMetrics, draws nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutOptions {
    float lineSpacing = 1;  // multiplies the distance from one line to the next
    bool wrap = true;       // false: lines break only at "\n"
    bool bestFit = false;   // shrink every size until the text fits the rect
    float minSize = 10;     // best fit never takes the default size below this
    // Multiplies every size (the player's text size). With `keepInRect`, an
    // enlarged text that does not fit shrinks back, at most to its own size
    // (or, with best fit, down to minSize).
    float enlarge = 1;
    bool keepInRect = false;
};

// One piece of a line drawn in one style, or one inline picture.
struct GlyphRun {
    std::string text;
    Vec2 origin;  // left end of the baseline, in the rect's local units
    float width = 0;
    float size = 0;
    std::optional<Color> color{};
    bool bold = false;
    bool isSprite = false;
    int line = 0;
    // The square an inline picture fills: the run's font size, sitting on the baseline
    // with a little below it, like the glyphs around it.
    Rect SpriteRect() const { return {origin.x, origin.y - 0.2f * size, size, size}; }
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    int lineCount = 0;
    Vec2 size;        // widest line, and the height of all lines
    float scale = 1;  // what best fit multiplied every size by
};

TextLayout LayoutText(const std::vector<TextRun>& runs, FontMetrics& metrics, float defaultSize,
                      const Rect& rect, TextAlignment alignment,
                      const TextLayoutOptions& options = {});

}  // namespace engine
