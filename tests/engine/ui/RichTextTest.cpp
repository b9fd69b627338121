/*
 * Checks how marked-up text is split into styled runs. Small helpers build the expected runs, and
 * one table pairs each input with the full list it must give, so text, style and run boundaries
 * are compared together.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color kRed = Color::Rgb(255, 0, 0);
// Alpha 128 is 0x80, matching the last two digits of #0000FF80 in the table.
const Color kHalfBlue = Color::Rgb(0, 0, 255, 128);

// The helpers fill TextRun by position: text, colour, size, bold, sprite. Reordering its fields
// would break them or change their meaning. An unset colour or size means that no tag gave one.
TextRun Plain(std::string text) {
    return {std::move(text)};
}
TextRun Colored(std::string text, Color c) {
    return {std::move(text), c};
}
TextRun Sized(std::string text, float size) {
    return {std::move(text), std::nullopt, size};
}
TextRun Bold(std::string text) {
    return {std::move(text), std::nullopt, std::nullopt, true};
}
// A sprite run has empty text and is marked by the last flag alone.
TextRun Coin() {
    return {"", std::nullopt, std::nullopt, false, true};
}

struct ParseCase {
    const char* input;
    std::vector<TextRun> expected;
};

TEST(RichText, ParsesTagsAndShowsBadOnesAsText) {
    TextRun redBig{"大", kRed, 48.f};
    // Used for the crossed tags: "b" is bold at size 20, and after </b> the following "c" keeps
    // the size but loses the bold.
    TextRun boldSized{"b", std::nullopt, 20.f, true};
    // Rejected tags join the text around them in a single run, so "a</color>b</b>" gives one run,
    // not four. In "<<b>x</b>" the first bracket is text and the second still opens a tag.
    const ParseCase cases[] = {
        {"", {}},
        {"普通文字", {Plain("普通文字")}},
        {"<color=#FF0000>红</color>字", {Colored("红", kRed), Plain("字")}},
        {"<color=#0000FF80>a</color>", {Colored("a", kHalfBlue)}},
        {"<size=30>x</size>y", {Sized("x", 30), Plain("y")}},
        {"<b>粗</b>", {Bold("粗")}},
        // Nested: the inner colour wins, the outer size stays.
        {"<size=48><color=#0000FF80>a<color=#FF0000>大</color></color></size>",
         {{"a", kHalfBlue, 48.f}, redBig}},
        // Closing tags are matched per kind, so crossed tags still close.
        {"<b><size=20>b</b>c</size>", {boldSized, Sized("c", 20)}},
        {"获得100<sprite=0>", {Plain("获得100"), Coin()}},
        {"<color=#FF0000><sprite=0></color>", {{"", kRed, std::nullopt, false, true}}},
        // An unclosed tag styles the rest.
        {"<color=#FF0000>余下", {Colored("余下", kRed)}},
        // Unknown, malformed or unmatched tags are text.
        {"<i>x</i>", {Plain("<i>x</i>")}},
        {"<color=red>x", {Plain("<color=red>x")}},
        {"<color=#FF00>x", {Plain("<color=#FF00>x")}},
        {"<size=abc>x", {Plain("<size=abc>x")}},
        {"<size=-5>x", {Plain("<size=-5>x")}},
        {"<sprite=coin>", {Plain("<sprite=coin>")}},
        {"a</color>b</b>", {Plain("a</color>b</b>")}},
        {"1 < 2 <", {Plain("1 < 2 <")}},
        {"<<b>x</b>", {Plain("<"), Bold("x")}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace engine
