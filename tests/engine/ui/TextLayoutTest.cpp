#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// FixedFontMetrics at size 10: CJK 10 wide, other characters 5.5; lines 13 high.
constexpr float kSize = 10;

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(layout.lineCount);
    for (const GlyphRun& run : layout.runs) lines[run.line] += run.isSprite ? "[coin]" : run.text;
    return lines;
}

TextLayout Lay(std::string_view text, float width,
               TextAlignment alignment = TextAlignment::UpperLeft, TextLayoutOptions options = {}) {
    FixedFontMetrics metrics;
    return LayoutText(ParseRichText(text), metrics, kSize, {0, 0, width, 100}, alignment, options);
}

struct BreakCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesBetweenCjkAtSpacesAndNewlines) {
    const BreakCase cases[] = {
        {"一二三四五六", 30, {"一二三", "四五六"}},
        // The comma may not begin a line, so the character before it moves down too.
        {"一二，三四", 20, {"一", "二，", "三四"}},
        {"好的。！", 20, {"好", "的。！"}},
        // An opening bracket stays with what follows it.
        {"一「二」", 30, {"一", "「二」"}},
        // ASCII words stay whole; the space at the break is dropped.
        {"hello world", 40, {"hello", "world"}},
        {"ab cd", 15, {"ab", "cd"}},
        // Numbers stay whole beside CJK text.
        {"获得100金币", 40, {"获得100", "金币"}},
        {"获得100金币", 30, {"获得", "100金", "币"}},
        // The coin icon stays with the number before it.
        {"得100<sprite=0>", 30, {"得", "100[coin]"}},
        // A word longer than the line breaks anyway.
        {"abcdefghij", 22, {"abcd", "efgh", "ij"}},
        {"一\n二", 100, {"一", "二"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"<color=#FF0000>红色</color>文字", 30, {"红色文", "字"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines) << c.text;
}

TEST(TextLayout, WithoutWrapOnlyNewlinesBreak) {
    TextLayoutOptions options;
    options.wrap = false;
    EXPECT_EQ(Lines(Lay("一二三四五六\n七", 10, TextAlignment::UpperLeft, options)),
              (std::vector<std::string>{"一二三四五六", "七"}));
}

struct AlignCase {
    TextAlignment alignment;
    Vec2 origin;
};

TEST(TextLayout, AlignsTheBlockInsideTheRect) {
    // "ab": 11 wide; one line 13 high with its baseline 10 below its top; rect 100 x 50.
    const AlignCase cases[] = {
        {TextAlignment::UpperLeft, {0, 40}},           {TextAlignment::UpperCenter, {44.5f, 40}},
        {TextAlignment::UpperRight, {89, 40}},         {TextAlignment::MiddleLeft, {0, 21.5f}},
        {TextAlignment::MiddleCenter, {44.5f, 21.5f}}, {TextAlignment::LowerRight, {89, 3}},
    };
    FixedFontMetrics metrics;
    for (const auto& c : cases) {
        TextLayout layout =
            LayoutText(ParseRichText("ab"), metrics, kSize, {0, 0, 100, 50}, c.alignment);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_FLOAT_EQ(layout.runs[0].origin.x, c.origin.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(layout.runs[0].origin.y, c.origin.y) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayout, CentresEachLineOnItsOwnAndSpacesLines) {
    TextLayoutOptions options;
    options.lineSpacing = 2;
    FixedFontMetrics metrics;
    TextLayout layout = LayoutText(ParseRichText("一二\n三"), metrics, kSize, {-50, -50, 100, 100},
                                   TextAlignment::UpperCenter, options);
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.runs[0].origin.x, -10);
    EXPECT_FLOAT_EQ(layout.runs[1].origin.x, -5);
    EXPECT_FLOAT_EQ(layout.runs[0].origin.y, 40);
    EXPECT_FLOAT_EQ(layout.runs[1].origin.y, 40 - 26);
    EXPECT_FLOAT_EQ(layout.size.y, 13 + 13 + 13);
}

TEST(TextLayout, SizesRunsAndInlineSpritesByTheirTags) {
    TextLayout layout = Lay("a<size=20>大<sprite=0></size>", 200);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_FLOAT_EQ(layout.runs[0].size, kSize);
    EXPECT_FLOAT_EQ(layout.runs[1].size, 20);
    const GlyphRun& coin = layout.runs[2];
    EXPECT_TRUE(coin.isSprite);
    EXPECT_FLOAT_EQ(coin.origin.x, 5.5f + 20);
    EXPECT_FLOAT_EQ(coin.SpriteRect().w, 20);
    EXPECT_FLOAT_EQ(coin.SpriteRect().h, 20);
    // The line takes the tallest run: all runs share one baseline below its ascent.
    EXPECT_FLOAT_EQ(layout.runs[0].origin.y, 100 - 20);
    EXPECT_FLOAT_EQ(layout.runs[1].origin.y, 100 - 20);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    FixedFontMetrics metrics;
    auto runs = ParseRichText("一二三四");
    Rect rect{0, 0, 40, 26};
    TextLayout overflowing = LayoutText(runs, metrics, 20, rect, TextAlignment::UpperLeft);
    EXPECT_GT(overflowing.size.y, rect.h);

    TextLayoutOptions options;
    options.bestFit = true;
    options.minSize = 5;
    TextLayout fitted = LayoutText(runs, metrics, 20, rect, TextAlignment::UpperLeft, options);
    EXPECT_LE(fitted.size.y, rect.h);
    EXPECT_LE(fitted.size.x, rect.w);
    EXPECT_GT(fitted.scale, 0.45f);
    EXPECT_LE(fitted.scale, 0.5f);
    EXPECT_FLOAT_EQ(fitted.runs[0].size, 20 * fitted.scale);

    TextLayout fitting =
        LayoutText(ParseRichText("一"), metrics, 20, rect, TextAlignment::UpperLeft, options);
    EXPECT_FLOAT_EQ(fitting.scale, 1);
}

TEST(TextLayout, ALargerTextSizeGrowsAsFarAsItsBoxAllows) {
    // FixedFontMetrics: CJK as wide as the size, lines 1.3 sizes high.
    struct Case {
        const char* what;
        const char* text;
        Rect box;
        float enlarge;
        bool keepInRect, bestFit;
        float expectedScale;
    };
    const Case cases[] = {
        {"room to spare", "一二", {0, 0, 100, 100}, 1.5f, true, false, 1.5f},
        {"two sizes of tags alike",
         "<size=20>一</size>二",
         {0, 0, 100, 100},
         1.25f,
         true,
         false,
         1.25f},
        // Two characters at 10 need 20 of the 25 wide box: 1.25 is the most that fits.
        {"shrinks back to fill the box", "一二", {0, 0, 25, 20}, 1.5f, true, false, 1.25f},
        {"never below its own size", "一二三四", {0, 0, 25, 13}, 1.5f, true, false, 1.f},
        {"best fit may still shrink further", "一二三四", {0, 0, 25, 13}, 1.5f, true, true, 0.625f},
        {"a text without a box just grows", "一二三四", {0, 0, 0, 0}, 1.5f, false, false, 1.5f},
        {"a smaller setting is not offered", "一二", {0, 0, 100, 100}, 0.5f, true, false, 1.f},
    };
    FixedFontMetrics metrics;
    for (const Case& c : cases) {
        TextLayoutOptions options;
        options.enlarge = c.enlarge;
        options.keepInRect = c.keepInRect;
        options.bestFit = c.bestFit;
        options.minSize = 5;
        options.wrap = c.box.w > 0;
        TextLayout layout = LayoutText(ParseRichText(c.text), metrics, kSize, c.box,
                                       TextAlignment::UpperLeft, options);
        EXPECT_NEAR(layout.scale, c.expectedScale, 0.01f) << c.what;
        // An enlarged text in a box stays in it.
        if (c.keepInRect && c.expectedScale > 1) {
            EXPECT_LE(layout.size.x, c.box.w + 0.05f) << c.what;
            EXPECT_LE(layout.size.y, c.box.h + 0.05f) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
