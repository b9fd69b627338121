/*
 * Opens the text and emoji fonts and measures text for layout. SdlFonts owns the open fonts and
 * resizes a text font in place when Text asks for another size, so the renderer and SdlFontMetrics
 * work on the same font objects. SDL_ttf must be running before the fonts are opened and until
 * they are closed.
 */
#include "engine/render/sdl/SdlFonts.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kOpenSize = 32;
// Noto Color Emoji holds bitmaps at this one size only.
constexpr int kEmojiSize = 109;
constexpr int kMaxFaces = 10;

// Opens the face of `preferredFamily` in a collection, or its first face.
TTF_Font* OpenTextFont(const std::string& path, const std::string& preferredFamily) {
    // The first face stays open during the search, as the result if no family name matches.
    TTF_Font* first = TTF_OpenFontIndex(path.c_str(), kOpenSize, 0);
    if (!first) return nullptr;
    for (int index = 0; index < kMaxFaces; ++index) {
        TTF_Font* face = index == 0 ? first : TTF_OpenFontIndex(path.c_str(), kOpenSize, index);
        // An index past the last face fails to open, which ends the search early.
        if (!face) break;
        const char* family = TTF_FontFaceFamilyName(face);
        if (family && preferredFamily == family) {
            if (face != first) TTF_CloseFont(first);
            return face;
        }
        if (face != first) TTF_CloseFont(face);
    }
    return first;
}

void SetSize(TTF_Font* font, int& current, int pixelSize) {
    if (current == pixelSize) return;
    TTF_SetFontSize(font, pixelSize);
    current = pixelSize;
}

}  // namespace

SdlFonts::SdlFonts(const FontFiles& files) {
    _regular = OpenTextFont(files.regular, files.preferredFamily);
    if (!_regular) {
        Log::Error("Text font not found, text will not be drawn: " + files.regular);
    } else {
        _regularSize = kOpenSize;
        _bold = OpenTextFont(files.bold, files.preferredFamily);
        if (!_bold) Log::Warning("Bold font not found, using the regular one: " + files.bold);
        _boldSize = kOpenSize;
    }
    _emoji = TTF_OpenFont(files.emoji.c_str(), kEmojiSize);
    if (!_emoji)
        Log::Error("Emoji font not found, emoji pictures will not be drawn: " + files.emoji);
}

SdlFonts::~SdlFonts() {
    for (TTF_Font* font : {_regular, _bold, _emoji})
        if (font) TTF_CloseFont(font);
}

// The pointer keeps its size until the next call that resizes the same font, so ask for it right
// before use. Without a bold font, bold text shares the regular one.
TTF_Font* SdlFonts::Text(bool bold, int pixelSize) {
    if (bold && _bold) {
        SetSize(_bold, _boldSize, pixelSize);
        return _bold;
    }
    if (!_regular) return nullptr;
    SetSize(_regular, _regularSize, pixelSize);
    return _regular;
}

SdlFontMetrics::SdlFontMetrics(SdlFonts& fonts) : _fonts(fonts) {
    if (TTF_Font* font = _fonts.Text(false, kReferenceSize)) {
        _lineHeight = TTF_FontLineSkip(font) / float(kReferenceSize);
        _ascent = TTF_FontAscent(font) / float(kReferenceSize);
    }
}

float SdlFontMetrics::Advance(char32_t codepoint, float size) {
    // Measured once per codepoint and kept per unit of size: an advance of 32 at the reference
    // size 64 is stored as 0.5 and gives 20 at size 40. Bold text is measured with the regular
    // font too.
    auto it = _advances.find(codepoint);
    if (it == _advances.end()) {
        TTF_Font* font = _fonts.Text(false, kReferenceSize);
        int advance = 0;
        // The fixed width stands when the font is missing, lacks the glyph or cannot measure it.
        float perUnit = _fallback.Advance(codepoint, 1);
        if (font && TTF_GlyphIsProvided32(font, codepoint) &&
            TTF_GlyphMetrics32(font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            perUnit = advance / float(kReferenceSize);
        it = _advances.emplace(codepoint, perUnit).first;
    }
    return it->second * size;
}

}  // namespace engine
