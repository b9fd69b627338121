#pragma once
// The fonts the SDL renderer draws with: Noto Sans CJK (the Simplified
// Chinese face of the collection) for text, and Noto Color Emoji for emoji
// pictures. A font that cannot be opened is reported once and stays null.
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

struct FontFiles {
    std::string regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string preferredFamily = "Noto Sans CJK SC";
};

class SdlFonts {
  public:
    explicit SdlFonts(const FontFiles& files);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The text font set to `pixelSize`; null when no text font could be opened.
    TTF_Font* Text(bool bold, int pixelSize);
    // The emoji font at its one bitmap size; null when missing.
    TTF_Font* Emoji() const { return _emoji; }

  private:
    TTF_Font* _regular = nullptr;
    TTF_Font* _bold = nullptr;
    TTF_Font* _emoji = nullptr;
    int _regularSize = 0, _boldSize = 0;
};

// Advances measured with the real text font at one reference size and scaled
// linearly; falls back to fixed widths when the font is missing.
class SdlFontMetrics : public FontMetrics {
  public:
    explicit SdlFontMetrics(SdlFonts& fonts);
    float Advance(char32_t codepoint, float size) override;
    float LineHeight(float size) override { return _lineHeight * size; }
    float Ascent(float size) override { return _ascent * size; }

  private:
    static constexpr int kReferenceSize = 64;
    SdlFonts& _fonts;
    FixedFontMetrics _fallback;
    std::unordered_map<char32_t, float> _advances;  // per unit of size
    float _lineHeight = 1.3f, _ascent = 1.0f;
};

}  // namespace engine
