#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Shortest(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

// Whole numbers take a quicker path than the rest: both must write the
// shortest form, which turns to an exponent once that is shorter.
TEST(ToText, WritesTheShortestFormOnBothSidesOfTheWholeNumberPath) {
    const std::pair<double, const char*> cases[] = {
        {1, "1"},           {-7, "-7"},          {99999, "99999"},     {-99999, "-99999"},
        {100000, "1e+05"},  {-100000, "-1e+05"}, {123456, "123456"},   {0.5, "0.5"},
        {1234.5, "1234.5"}, {-0.25, "-0.25"},    {99999.5, "99999.5"}, {-0.0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToText(value), text) << value;
    EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(ToText(-std::numeric_limits<double>::infinity()), "-Infinity");
    // Every whole number the quick path writes, against the general form.
    for (int i = -100000; i <= 100000; ++i) {
        if (i == 0) continue;
        ASSERT_EQ(ToText(static_cast<double>(i)), Shortest(i)) << i;
    }
}

}  // namespace
}  // namespace engine
