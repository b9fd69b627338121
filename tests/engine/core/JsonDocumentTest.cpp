/*
 * Compares JsonDocument with nlohmann::json, used as the reference. The first test gives both
 * parsers the same texts and requires them to agree on acceptance and, for accepted texts, on the
 * resulting tree. The second reads one document through JsonValue to check number kinds, strings,
 * lists and member lookup, which comparing trees does not fully cover.
 */
#include "engine/core/JsonDocument.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The document stands in for the JSON library's parse of the content files:
// it must take the same texts and give the same values, and refuse the same.
TEST(JsonDocument, TakesAndRefusesWhatTheJsonLibraryDoes) {
    // The integers sit on both sides of the signed and unsigned 64-bit limits, past which a number
    // is held as floating point. A number too small, such as 1e-400, is taken, but 1e400 overflows
    // and is refused. Strings built with a length contain NUL bytes: one after a complete value
    // ends the input, so the rest is ignored, while one inside an open array or object leaves it
    // unfinished.
    const std::vector<std::string> texts = {
        // Taken.
        "{}",
        "[]",
        " \t\r\n5 \n",
        "-0",
        "0.5e-3",
        "1E+2",
        "-12.75",
        "true",
        "null",
        "9223372036854775807",
        "9223372036854775808",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1e-400",
        "2.2250738585072011e-308",
        R"("\"\\\/\b\f\n\r\t")",
        R"("\u00e9\uD83D\ude00\u0000x")",
        "\"学徒头盔\xF0\x9F\xA4\xBA\"",
        "\xEF\xBB\xBF{\"a\":1}",
        R"({"a":1,"b":[1,[2,{"x":null}],{}]})",
        R"({"a":1,"a":"second"})",
        R"({"k\u0041":"v\nw","":0})",
        std::string(300, '[') + std::string(300, ']'),
        std::string("8\n\0\"ga\0\"ga{", 11),
        std::string("[1]\0x", 5),
        // Refused.
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "{\"a\":1,}",
        "01",
        "-01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "tru",
        "nul",
        "True",
        "NaN",
        "Infinity",
        "\"abc",
        "\"a\x01\"",
        R"("\q")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\ud800x")",
        R"("\u12g4")",
        R"("\u12")",
        "\"\xC0\x80\"",
        "\"\xC1\xBF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE2\x82\"",
        "\"\x80\"",
        "1e400",
        "-1e400",
        R"({"a" 1})",
        "{1:2}",
        "[1 2]",
        "5 6",
        "\xEF\xBB{}",
        "\xEF{}",
        "[1]]",
        "{\"a\":}",
        std::string("[1,\0 2]", 7),
        std::string("{\"a\":1\0}", 8),
        std::string("\0", 1),
        "[" + std::string(300, '['),
    };
    for (const std::string& text : texts) {
        const auto document = JsonDocument::Parse(text);
        // With exceptions off, a refused text comes back as a discarded value, which the next
        // check turns into a yes or no.
        const auto tree = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        ASSERT_EQ(document.has_value(), !tree.is_discarded()) << text;
        if (document) {
            // The library compares integers and floats by numeric value, so 30 and 30.0 would pass
            // as equal here. The kind of a number is therefore checked separately in the next
            // test.
            EXPECT_EQ(document->Root().ToTree(), tree) << text;
        }
    }
}

TEST(JsonDocument, KindsNumbersAndMembersReadAsTheTreeHoldsThem) {
    const auto document = JsonDocument::Parse(
        R"({"whole": 30, "negative": -4, "huge": 18446744073709551615, "real": 30.0,
            "text": "a\u00e9", "list": [1, "b"], "twice": 1, "twice": 2})");
    ASSERT_TRUE(document);
    const JsonValue& root = document->Root();
    ASSERT_TRUE(root.IsObject());
    // Both members named "twice" count towards the size, although a lookup finds only one of them.
    EXPECT_EQ(root.Size(), 8u);
    EXPECT_EQ(root.Find("whole")->GetType(), JsonValue::Type::Integer);
    EXPECT_EQ(root.Find("negative")->Integer(), -4);
    // This is the largest unsigned 64-bit value, too big for a signed one, so it gets a kind of
    // its own but still counts as an integer.
    EXPECT_EQ(root.Find("huge")->GetType(), JsonValue::Type::Unsigned);
    EXPECT_TRUE(root.Find("huge")->IsInteger());
    // The decimal point decides the kind, even though the value is whole.
    EXPECT_EQ(root.Find("real")->GetType(), JsonValue::Type::Float);
    EXPECT_EQ(root.Find("real")->Number(), 30.0);
    EXPECT_EQ(root.Find("text")->String(), "a\xC3\xA9");
    const JsonValue& list = *root.Find("list");
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[0].Integer(), 1);
    EXPECT_EQ(list[1].String(), "b");
    EXPECT_EQ(root.Find("twice")->Integer(), 2);  // the last, as the tree keeps it
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(list.Find("b"), nullptr);  // only objects have members
}

}  // namespace
}  // namespace engine
