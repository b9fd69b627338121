/*
 * Checks weighted random picking: one pick with Roll, several with RollList, with or without
 * repeats. The caller passes the entries together with a function that gives an entry's weight.
 * The random source is seeded anew before each test, so the statistical checks see the same draws
 * on every run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "combat/RollManager.h"
#include "engine/core/Random.h"

namespace tarnel {
namespace {

class RollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RollManager::ClearDestroy();
        engine::Random::Global().Reseed(20240611);
    }
    RollManager& roll = *RollManager::Instance();
    // Lets a list of plain numbers serve as both entries and weights.
    static float Self(float w) { return w; }
};

TEST_F(RollTest, OnlyEntriesWithWeightAreEverPicked) {
    const std::vector<float> weights = {0, 0, 5};
    for (int i = 0; i < 200; ++i) {
        // The only other outcome is a draw of exactly the sum, which picks nothing.
        EXPECT_EQ(roll.Roll(weights, Self).value_or(5), 5);
    }
}

TEST_F(RollTest, NothingToPickGivesNothing) {
    EXPECT_FALSE(roll.Roll(std::vector<float>{}, Self));
    // Weights that add up to 0 count as nothing to pick from, just like an empty list.
    EXPECT_FALSE(roll.Roll(std::vector<float>{0, 0}, Self));
    EXPECT_TRUE(roll.RollList(std::vector<float>{0, 0}, Self, 3, true).empty());
}

TEST_F(RollTest, PicksFollowTheWeights) {
    const std::vector<int> entries = {0, 1, 2};
    auto weight = [](int e) { return std::vector<float>{1, 3, 6}[e]; };
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) ++counts[*roll.Roll(entries, weight)];
    // The weights 1, 3 and 6 share 10000 draws as 1000, 3000 and 6000. The margins are about five
    // standard deviations, which are near 30, 46 and 49.
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[1], 3000, 250);
    EXPECT_NEAR(counts[2], 6000, 250);
}

TEST_F(RollTest, RollListWithoutRepeatTakesEachEntryAtMostOnce) {
    const std::vector<int> entries = {1, 2, 3, 4};
    auto one = [](int) { return 1.0f; };
    for (int i = 0; i < 50; ++i) {
        auto picked = roll.RollList(entries, one, 3, false);
        ASSERT_EQ(picked.size(), 3u);
        // A set drops duplicates, so three left means three different entries.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    }
    // Asking for more than there is gives everything once.
    auto all = roll.RollList(entries, one, 10, false);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), std::set<int>(entries.begin(), entries.end()));
}

TEST_F(RollTest, RollListWithRepeatMakesEveryDraw) {
    const std::vector<int> entries = {7};
    // One entry drawn five times shows that a picked entry stays available.
    auto picked = roll.RollList(
        entries, [](int) { return 1.0f; }, 5, true);
    EXPECT_EQ(picked, std::vector<int>(5, 7));
}

}  // namespace
}  // namespace tarnel
