/*
 * Checks DateTime's text form in both directions: ToString writes a fixed, zero-padded form, and
 * Parse reads that form and some looser ones, returning an empty optional for text it refuses.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

TEST(DateTime, WrittenTextsReadBackToTheSameTime) {
    const DateTime cases[] = {
        DateTime(),
        DateTime::FromCivil(1900, 1, 1),
        DateTime::FromCivil(2024, 2, 29, 23, 59, 59),
        DateTime::FromCivil(2026, 12, 24, 9, 5, 7),
        DateTime::FromCivil(9999, 12, 31, 23, 59, 59),
    };
    // Matched to the cases by index. A default DateTime is the first second of year 1, and the
    // 2024 row covers a leap day.
    const char* texts[] = {"0001-01-01 00:00:00", "1900-01-01 00:00:00", "2024-02-29 23:59:59",
                           "2026-12-24 09:05:07", "9999-12-31 23:59:59"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].ToString(), texts[i]);
        EXPECT_EQ(DateTime::Parse(texts[i]), cases[i]) << texts[i];
    }
    // Past year 9999 the year takes the digits it needs.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59).AddSeconds(1).ToString(),
              "10000-01-01 00:00:00");
}

// Single digits, a leading blank and extra blanks before the time are accepted. The time may be
// left out, but if present it needs all three parts, and nothing may follow it. Dates are checked
// against the calendar, so 29 February 2025 fails, as does year 0.
TEST(DateTime, TheReaderTakesLooseFormsAndRefusesImpossibleDates) {
    const std::pair<const char*, std::optional<DateTime>> cases[] = {
        {"2026-12-24", DateTime::FromCivil(2026, 12, 24)},
        {"2026-1-5 3:4:5", DateTime::FromCivil(2026, 1, 5, 3, 4, 5)},
        {" 2026-12-24", DateTime::FromCivil(2026, 12, 24)},
        {"2026-12-24  10:00:00", DateTime::FromCivil(2026, 12, 24, 10)},
        {"2026-12-24 10:00", std::nullopt},
        {"2026-12-24 10:00:00 ", std::nullopt},
        {"2026-12-24T10:00:00", std::nullopt},
        {"2025-02-29", std::nullopt},
        {"2026-13-01 00:00:00", std::nullopt},
        {"2026-12-24 24:00:00", std::nullopt},
        {"2026-12-24 23:60:00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"20x6-12-24", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DateTime::Parse(text), expected) << text;
    // The explicit length carries the text past the embedded NUL. As a plain C string it would
    // stop after the date and be accepted.
    EXPECT_EQ(DateTime::Parse(std::string_view("2026-12-24\0 10:00:00", 19)), std::nullopt);
}

}  // namespace
}  // namespace engine
