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

// Counts its calls, so a test sees which pairs were made again.
int madePlates = 0;
std::string MakePlate(const std::string& name, ItemRarity rarity) {
    ++madePlates;
    return name + "/" + std::to_string(static_cast<int>(rarity));
}

TEST(TextCache, APairsTextIsMadeOnceAndNeitherTheNameNorTheValueIsMixedWithAnothers) {
    ui::TextPerNameAndValue<ItemRarity, 6> plates(MakePlate);
    madePlates = 0;
    const std::pair<const char*, ItemRarity> asks[] = {
        {"Slime", ItemRarity::Common}, {"Slime", ItemRarity::Rare},   {"Bat", ItemRarity::Common},
        {"Slime", ItemRarity::Common}, {"", ItemRarity::Common},      {"Bat", ItemRarity::Common},
        {"Slime", ItemRarity::Rare},   {"Slime", ItemRarity::Mythic},
    };
    for (const auto& [name, rarity] : asks)
        EXPECT_EQ(plates(name, rarity), MakePlate(name, rarity)) << name;
    // Each ask above made one for the check; the cache made only the 5 new pairs.
    EXPECT_EQ(madePlates, 8 + 5);
    // A value outside the enumeration (a damaged save's) is made each time.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(plates("Slime", static_cast<ItemRarity>(9)), "Slime/9");
    EXPECT_EQ(madePlates, 8 + 5 + 2);
}

}  // namespace
}  // namespace tarnel
