#pragma once
// A text graphic over its node's rect (or around its pivot when the node has
// no rect; such text does not wrap). Its colour is the node colour times the
// run colour. The layout is cached and redone only when the text, a setting,
// the rect or the metrics change.
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}

    void SetText(std::string text);
    const std::string& GetText() const { return _text; }

    float fontSize = 36;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool bestFit = false;
    float minFontSize = 10;  // the smallest size best fit shrinks to
    float lineSpacing = 1;

    // The picture drawn for <sprite=N> by every text (the coin icon); none: skipped.
    static void SetInlineSprite(Sprite sprite) { InlineSprite() = std::move(sprite); }

    // The current layout, redone first if anything it depends on changed.
    const TextLayout& Layout(FontMetrics& metrics);
    void Render(Renderer& renderer, const Affine2& world, float alpha) override;

  private:
    // Everything but the text, which SetText tracks itself.
    struct LayoutKey {
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, textScale = 1;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool richText = false, bestFit = false, hasRect = false;
        Vec2 size, pivot;
        const FontMetrics* metrics = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentKey(const FontMetrics& metrics) const;
    static Sprite& InlineSprite();

    std::string _text;
    LayoutKey _key;
    TextLayout _layout;
    bool _textChanged = true;
};

}  // namespace engine
