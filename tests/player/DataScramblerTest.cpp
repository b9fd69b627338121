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

TEST(DataScrambler, KeyMustBeTwelveUpperCaseLetters) {
    for (const char* bad : {"", "ABCDEFGHIJK", "ABCDEFGHIJKLM", "abcdefghijkl", "ABCDEFGHIJK1"})
        EXPECT_THROW(DataScrambler{bad}, std::invalid_argument) << bad;
    EXPECT_NO_THROW(DataScrambler{EncryptionCodeword});
}

}  // namespace
}  // namespace tarnel
