#include "player/DataScrambler.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(DataScrambler, ZerosRevealTheKeyRepeatingFromPositionTwelve) {
    DataScrambler scrambler("ABCDEFGHIJKL");
    EXPECT_EQ(scrambler.Apply(std::string(14, '\0')), "ABCDEFGHIJKLAB");
}

TEST(DataScrambler, ScramblingTwiceGivesTheTextBack) {
    DataScrambler scrambler;
    for (std::string text : {std::string(R"({"level":1,"coins":100})"), std::string("读取存档失败"),
                             std::string("mixed 金币 and \xF0\x9F\x92\xB0 coin"), std::string()}) {
        std::string once = scrambler.Apply(text);
        if (!text.empty()) {
            EXPECT_NE(once, text);
        }
        EXPECT_EQ(scrambler.Apply(once), text) << text;
    }
}

TEST(DataScrambler, AsciiStaysOneBytePerCharacter) {
    std::string json(300, '{');
    std::string scrambled = DataScrambler().Apply(json);
    ASSERT_EQ(scrambled.size(), json.size());
    for (char c : scrambled) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(DataScrambler, WorksOnUtf16UnitsNotBytes) {
    // U+91D1 and U+5E01 are one UTF-16 unit each: only their low bits change.
    std::string scrambled = DataScrambler("ABCDEFGHIJKL").Apply("金币");
    EXPECT_EQ(scrambled,
              "\xE9\x86\x90"    // U+91D1 ^ 'A' = U+9190
              "\xE5\xB9\x83");  // U+5E01 ^ 'B' = U+5E43
}

// The key's byte at each position, one byte at a time: what the word-wide
// pass must give at every length, and wherever a non-ASCII character sits.
std::string XorEachByte(std::string_view text, std::string_view key, size_t firstUnit) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[(firstUnit + i) % DataScrambler::KeyLength]);
    return out;
}

TEST(DataScrambler, EveryLengthAndEveryPlaceOfAWideCharacterMatchesTheKeyByteByByte) {
    const std::string key = "ABCDEFGHIJKL";
    DataScrambler scrambler(key);
    std::string ascii;
    for (size_t i = 0; i < 80; ++i) ascii += static_cast<char>(0x20 + (i * 37) % 95);
    for (size_t length = 0; length <= ascii.size(); ++length) {
        const std::string_view text = std::string_view(ascii).substr(0, length);
        EXPECT_EQ(scrambler.Apply(text), XorEachByte(text, key, 0)) << length;
        // U+91D1 is one UTF-16 unit: it takes the key unit of its place, and
        // the text after it the following ones.
        for (size_t at = 0; at <= length; at += 7) {
            const std::string wide =
                std::string(text.substr(0, at)) + "\xE9\x87\x91" + std::string(text.substr(at));
            const char32_t unit = 0x91D1 ^ static_cast<char32_t>(key[at % key.size()]);
            const std::string scrambledUnit = {static_cast<char>(0xE0 | (unit >> 12)),
                                               static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
                                               static_cast<char>(0x80 | (unit & 0x3F))};
            EXPECT_EQ(scrambler.Apply(wide), XorEachByte(text.substr(0, at), key, 0) +
                                                 scrambledUnit +
                                                 XorEachByte(text.substr(at), key, at + 1))
                << length << " " << at;
        }
    }
}

TEST(DataScrambler, KeyMustBeTwelveUpperCaseLetters) {
    for (const char* bad : {"", "ABCDEFGHIJK", "ABCDEFGHIJKLM", "abcdefghijkl", "ABCDEFGHIJK1"})
        EXPECT_THROW(DataScrambler{bad}, std::invalid_argument) << bad;
    EXPECT_NO_THROW(DataScrambler{EncryptionCodeword});
}

}  // namespace
}  // namespace tarnel
