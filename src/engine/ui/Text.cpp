/*
 * Keeps a cached layout of its text and draws it run by run. Render asks Layout for the runs on
 * each visible draw; Layout compares a key of settings, rect and metrics with the last one and
 * rebuilds only when it differs or SetText has changed the text.
 */
#include "engine/ui/Text.h"

#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

Sprite& Text::InlineSprite() {
    static Sprite sprite;
    return sprite;
}

// bold is left out because glyph advances are measured without it; Render applies it when drawing.
// A new setting that affects the layout must be added here, or changing it leaves the old layout
// in use.
Text::LayoutKey Text::CurrentKey(const FontMetrics& metrics) const {
    Node* node = GetNode();
    return {fontSize,     minFontSize,   lineSpacing, Accessibility::TextScale(),
            alignment,    richText,      bestFit,     node->HasRect(),
            node->Size(), node->Pivot(), &metrics};
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _textChanged = true;
}

const TextLayout& Text::Layout(FontMetrics& metrics) {
    LayoutKey key = CurrentKey(metrics);
    if (!_textChanged && key == _key) return _layout;
    std::vector<TextRun> runs;
    if (richText)
        runs = ParseRichText(_text);
    else
        runs.push_back(TextRun{.text = _text});
    TextLayoutOptions options;
    options.lineSpacing = lineSpacing;
    options.wrap = key.hasRect;
    // Best fit needs a box to shrink into, so without a rect it is ignored.
    options.bestFit = bestFit && key.hasRect;
    options.minSize = minFontSize;
    // The player's text size; a text in a box never leaves it for that.
    options.enlarge = key.textScale;
    options.keepInRect = key.hasRect;
    _layout = LayoutText(runs, metrics, fontSize, GetNode()->LocalRect(), alignment, options);
    _key = key;
    _textChanged = false;
    return _layout;
}

void Text::Render(Renderer& renderer, const Affine2& world, float alpha) {
    Color base = GetNode()->GetColor();
    base.a *= alpha;
    if (base.a <= 0 || _text.empty()) return;
    const Sprite& icon = InlineSprite();
    for (const GlyphRun& run : Layout(renderer.Metrics()).runs) {
        if (run.isSprite) {
            // The icon keeps its own colours; only the fade applies.
            if (icon.def) renderer.DrawSprite(world, run.SpriteRect(), &icon, {1, 1, 1, base.a});
            continue;
        }
        Color color = run.color ? Multiply(base, *run.color) : base;
        renderer.DrawText(world, run.origin, run.text, run.size, color, bold || run.bold);
    }
}

}  // namespace engine
