/*
 * Supplies an empty location for sprites without a definition and estimates text widths from code
 * point ranges alone.
 */
#include "engine/render/Renderer.h"

namespace engine {

const std::string& Sprite::Location() const {
    static const std::string empty;
    return def ? def->location : empty;
}

float FixedFontMetrics::Advance(char32_t cp, float size) {
    bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x1F000;
    // At size 40 a CJK character advances 40 and a Latin letter 22.
    return wide ? size : size * 0.55f;
}

}  // namespace engine
