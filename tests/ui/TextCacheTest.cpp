#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/LocalizationUtils.h"
#include "ui/TextCache.h"

namespace tarnel {
namespace {

TEST(TextCache, ANumbersTextFollowsEveryChangeIncludingBackToAnEarlierOne) {
    ui::CachedNumberText text;
    for (double value : {150.0, 150.0, 160.5, 150.0, 0.0, -0.0, 1e21,
                         std::numeric_limits<double>::quiet_NaN(), 150.0})
        EXPECT_EQ(text.Of(value), engine::ToText(value)) << value;
}

TEST(TextCache, AValuesTextIsTheMadeOneAndAValueOutsideTheEnumerationIsMadeToo) {
    ui::TextPerValue<AttributeGrade> badges(LocalizationUtils::GetAttributeGradeDisplay);
    for (auto grade : {AttributeGrade::S, AttributeGrade::D, AttributeGrade::S, AttributeGrade::Max,
                       static_cast<AttributeGrade>(-1), AttributeGrade::C})
        EXPECT_EQ(badges(grade), LocalizationUtils::GetAttributeGradeDisplay(grade))
            << static_cast<int>(grade);
}

}  // namespace
}  // namespace tarnel
