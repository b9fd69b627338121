#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// Placeholders with an argument are filled; anything else stays as written.
TEST(FormatArgs, FillsEachPlaceholderThatHasAnArgumentAndKeepsTheRest) {
    const std::vector<std::string> args = {"甲", "12"};
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"获得{0}金币", "获得甲金币"},
        {"{1}/{0}{1}", "12/甲12"},
        {"{0}", "甲"},
        {"{2} {} {x} { 0} {-1}", "{2} {} {x} { 0} {-1}"},
        {"{{0}}", "{甲}"},
        {"{0", "{0"},
        {"a{0}b{", "a甲b{"},
        {"}{0}{", "}甲{"},
        {"第{1}层{0", "第12层{0"},
    };
    for (const auto& [pattern, text] : cases) EXPECT_EQ(FormatArgs(pattern, args), text) << pattern;
    EXPECT_EQ(Format("{0}+{1}={2}", 1, 2.5, "3.5"), "1+2.5=3.5");
}

}  // namespace
}  // namespace engine
