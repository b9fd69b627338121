/*
 * Breaks styled runs into lines and positions them in a rect, shrinking the text if asked. Each
 * character or picture becomes one Atom with its measured advance; lines are index ranges over the
 * atoms, which are measured and then turned back into GlyphRuns holding slices of the source text.
 * LayoutAtScale makes that whole pass for one scale, and LayoutText repeats it at other scales
 * when the first result does not fit. Local y grows upwards, so lines are placed by subtracting
 * from the top.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Slack for float rounding in summed advances: text that exactly fills the rect must not wrap or
// count as too large.
constexpr float kEpsilon = 0.01f;

struct Atom {
    char32_t codepoint = 0;
    int run = 0;
    uint32_t offset = 0, length = 0;  // bytes in the run's text
    float size = 0;
    float advance = 0;
    bool isSprite = false;
};

struct LineSpan {
    size_t begin = 0, end = 0;  // atoms, trailing spaces left out
};

// Tabs and no-break spaces do not count, so they are not trimmed at a line's end.
bool IsSpace(const Atom& a) {
    return !a.isSprite && (a.codepoint == ' ' || a.codepoint == 0x3000);
}
bool IsNewline(const Atom& a) {
    return !a.isSprite && a.codepoint == '\n';
}

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x1F000;
}

bool Contains(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

// Closing punctuation and marks that must not begin a line.
bool CannotBeginLine(char32_t c) {
    return Contains(U"，。！？、：；）」』》〉】〕］｝”’…·～％,.!?:;)]}%", c);
}

// Opening punctuation that must not end a line.
bool CannotEndLine(char32_t c) {
    return Contains(U"（「『《〈【〔［｛“‘([{", c);
}

// The order of the tests matters. The space test comes before the picture test, so a picture after
// a space may move to the next line while one directly after a digit may not.
bool CanBreakBefore(const Atom& prev, const Atom& next) {
    if (IsSpace(next)) return false;  // spaces hang at the end of the line
    if (IsSpace(prev)) return true;
    if (next.isSprite) return false;  // the coin icon stays with the number before it
    if (prev.isSprite) return true;
    if (CannotBeginLine(next.codepoint) || CannotEndLine(prev.codepoint)) return false;
    // One wide side is enough: a Latin word can be parted from a Chinese character beside it
    // without a space.
    return IsWide(prev.codepoint) || IsWide(next.codepoint);
}

std::vector<Atom> MakeAtoms(const std::vector<TextRun>& runs, FontMetrics& metrics,
                            float defaultSize, float scale) {
    std::vector<Atom> atoms;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        float size = run.size.value_or(defaultSize) * scale;
        int index = static_cast<int>(r);
        if (run.isSprite) {
            // A picture is a square, so its advance equals its size; it covers no bytes of text.
            atoms.push_back({0, index, 0, 0, size, size, true});
            continue;
        }
        for (const CodePoint& cp : DecodeUtf8(run.text)) {
            float advance = cp.value == '\n' ? 0 : metrics.Advance(cp.value, size);
            atoms.push_back({cp.value, index, cp.offset, cp.length, size, advance, false});
        }
    }
    return atoms;
}

void PushLine(const std::vector<Atom>& atoms, size_t begin, size_t end,
              std::vector<LineSpan>& out) {
    while (end > begin && IsSpace(atoms[end - 1])) --end;
    out.push_back({begin, end});
}

// Adds atoms to the line until one overflows, then cuts at the last allowed break and scans again
// from there. With a width of 50 and advances of 10, "ab cdef" overflows at "e"; the cut falls
// before "c", giving "ab" and "cdef".
std::vector<LineSpan> BreakLines(const std::vector<Atom>& atoms, float maxWidth, bool wrap) {
    std::vector<LineSpan> lines;
    size_t start = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < atoms.size();) {
        const Atom& atom = atoms[i];
        if (IsNewline(atom)) {
            PushLine(atoms, start, i, lines);
            start = lastBreak = ++i;
            width = 0;
            continue;
        }
        // lastBreak equal to start means the line has no break yet, which is why both are reset
        // together.
        if (i > start && CanBreakBefore(atoms[i - 1], atom)) lastBreak = i;
        // The first atom of a line is accepted whatever its width, so the loop still advances in a
        // rect narrower than one glyph. A space does not overflow, since PushLine trims it if the
        // line ends there.
        bool overflows =
            wrap && i > start && !IsSpace(atom) && width + atom.advance > maxWidth + kEpsilon;
        // Back to the last place a line may end. With none, break the word here,
        // unless that would begin a line with closing punctuation: that hangs.
        if (overflows && (lastBreak > start || !CannotBeginLine(atom.codepoint))) {
            // Closing punctuation takes its neighbour along: three Chinese characters that fill
            // the line, followed by "。", are cut before the third, so the next line starts with
            // that character.
            size_t at = lastBreak > start ? lastBreak : i;
            PushLine(atoms, start, at, lines);
            start = lastBreak = i = at;
            width = 0;
            continue;
        }
        width += atom.advance;
        ++i;
    }
    // The last line is pushed even when empty: an empty text has one line, and a text ending in a
    // newline has a blank line after it.
    PushLine(atoms, start, atoms.size(), lines);
    return lines;
}

// Share of the free width left before a line. It is applied to each line's own width, so short and
// long lines centre separately.
float HorizontalShare(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 1;
        default:
            return 0;
    }
}

// Share of the free height left above the text block.
float VerticalShare(TextAlignment a) {
    switch (a) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return 0.5f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 1;
        default:
            return 0;
    }
}

struct LineBox {
    float width = 0, ascent = 0, height = 0;
};

LineBox MeasureLine(const std::vector<Atom>& atoms, const LineSpan& line, FontMetrics& metrics,
                    float emptySize) {
    LineBox box;
    // A blank or all-space line has no atoms to measure, so it takes its height from the scaled
    // default size.
    if (line.begin == line.end)
        return {0, metrics.Ascent(emptySize), metrics.LineHeight(emptySize)};
    for (size_t i = line.begin; i < line.end; ++i) {
        box.width += atoms[i].advance;
        box.ascent = std::max(box.ascent, metrics.Ascent(atoms[i].size));
        box.height = std::max(box.height, metrics.LineHeight(atoms[i].size));
    }
    return box;
}

// Turns one line's atoms into runs: a run per stretch of one source run.
void EmitRuns(const std::vector<TextRun>& runs, const std::vector<Atom>& atoms,
              const LineSpan& line, Vec2 origin, int lineIndex, std::vector<GlyphRun>& out) {
    for (size_t i = line.begin; i < line.end;) {
        const Atom& first = atoms[i];
        const TextRun& source = runs[first.run];
        // All pieces of a line share one baseline y; only origin.x moves on, by each piece's
        // width.
        GlyphRun glyphs{"",          origin,         0,        first.size, source.color,
                        source.bold, first.isSprite, lineIndex};
        size_t j = i;
        do {
            glyphs.width += atoms[j].advance;
            ++j;
        } while (!first.isSprite && j < line.end && atoms[j].run == first.run);
        if (!first.isSprite) {
            // Offsets are bytes, not characters: two three-byte characters at offsets 3 and 6 give
            // substr(3, 6).
            const Atom& last = atoms[j - 1];
            glyphs.text =
                source.text.substr(first.offset, last.offset + last.length - first.offset);
        }
        origin.x += glyphs.width;
        out.push_back(std::move(glyphs));
        i = j;
    }
}

TextLayout LayoutAtScale(const std::vector<TextRun>& runs, FontMetrics& metrics, float defaultSize,
                         const Rect& rect, TextAlignment alignment,
                         const TextLayoutOptions& options, float scale) {
    std::vector<Atom> atoms = MakeAtoms(runs, metrics, defaultSize, scale);
    std::vector<LineSpan> lines = BreakLines(atoms, rect.w, options.wrap);
    std::vector<LineBox> boxes;
    TextLayout layout;
    layout.scale = scale;
    layout.lineCount = static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        boxes.push_back(MeasureLine(atoms, lines[i], metrics, defaultSize * scale));
        layout.size.x = std::max(layout.size.x, boxes.back().width);
        // Spacing counts between lines only. Three lines of height 40 at spacing 1.5 measure 60 +
        // 60 + 40 = 160, matching the steps taken when placing them below.
        float gap = i + 1 < lines.size() ? boxes.back().height * (options.lineSpacing - 1) : 0;
        layout.size.y += boxes.back().height + gap;
    }
    // In a rect 100 high, a block of 40 aligned to the middle starts 30 below the top edge. A
    // block taller than the rect makes the free height negative and sticks out equally above and
    // below.
    float top = rect.y + rect.h - (rect.h - layout.size.y) * VerticalShare(alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = rect.x + (rect.w - boxes[i].width) * HorizontalShare(alignment);
        // The line's largest ascent sets the baseline, so mixed sizes stand on it together without
        // rising above the line's top.
        EmitRuns(runs, atoms, lines[i], {x, top - boxes[i].ascent}, static_cast<int>(i),
                 layout.runs);
        top -= boxes[i].height * options.lineSpacing;
    }
    return layout;
}

bool Fits(const TextLayout& layout, const Rect& rect) {
    return layout.size.x <= rect.w + kEpsilon && layout.size.y <= rect.h + kEpsilon;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, FontMetrics& metrics, float defaultSize,
                      const Rect& rect, TextAlignment alignment, const TextLayoutOptions& options) {
    const float enlarge = std::max(options.enlarge, 1.f);
    TextLayout full = LayoutAtScale(runs, metrics, defaultSize, rect, alignment, options, enlarge);
    const bool mayShrink = options.bestFit || (enlarge > 1 && options.keepInRect);
    // A default size of zero or less also stops here, before the division by it below.
    if (!mayShrink || Fits(full, rect) || defaultSize <= 0) return full;
    // Halve the range of scales until the largest one that fits is found.
    float low = options.bestFit ? std::min(1.f, options.minSize / defaultSize) : 1.f;
    float high = enlarge;
    TextLayout best = LayoutAtScale(runs, metrics, defaultSize, rect, alignment, options, low);
    // If even the smallest scale does not fit, it is returned as it is. Otherwise best is replaced
    // only by a trial that fits, and ten halvings narrow a range of 0.72 to under 0.001.
    for (int step = 0; step < 10 && Fits(best, rect); ++step) {
        float mid = (low + high) / 2;
        TextLayout trial = LayoutAtScale(runs, metrics, defaultSize, rect, alignment, options, mid);
        if (Fits(trial, rect)) {
            low = mid;
            best = std::move(trial);
        } else {
            high = mid;
        }
    }
    return best;
}

}  // namespace engine
