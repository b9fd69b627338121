/*
 * Checks small helpers for moves on a grid, inclusive ranges and deep copies, the latter for
 * shared pointers and optionals alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/Extensions.h"

namespace tarnel {
namespace {

// A move is one whole step along one axis. From (2, 3), (4, 3) is too far, (3, 4) is diagonal and
// (2, 3) is no move; 3.00001 shows that no tolerance is given.
TEST(Extensions, CanMoveToOnlyOrthogonalNeighbours) {
    struct Case {
        engine::Vec2 target;
        bool allowed;
    };
    const engine::Vec2 current{2, 3};
    const Case cases[] = {
        {{3, 3}, true},  {{1, 3}, true},  {{2, 4}, true},  {{2, 2}, true},  {{2, 3}, false},
        {{3, 4}, false}, {{1, 2}, false}, {{4, 3}, false}, {{2, 5}, false}, {{3.00001f, 3}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanMoveTo(current, c.target), c.allowed) << c.target.x << "," << c.target.y;
    }
}

// The bounds are not swapped when reversed, so 2 is not between 3 and 1.
TEST(Extensions, IsBetweenIncludesBothEnds) {
    EXPECT_TRUE(IsBetween(1, 1, 3));
    EXPECT_TRUE(IsBetween(3, 1, 3));
    EXPECT_TRUE(IsBetween(2.5, 1, 3));
    EXPECT_FALSE(IsBetween(0, 1, 3));
    EXPECT_FALSE(IsBetween(3.01, 1, 3));
    EXPECT_FALSE(IsBetween(2, 3, 1));
}

// The macro supplies JSON conversion for the members it lists; a member added later must be listed
// there too.
struct Entry {
    std::string name;
    std::vector<int> values;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Entry, name, values)
};

// The vector must be copied along with its owner, or the 3 pushed into the copy would show up in
// the source.
TEST(Extensions, DeepCloneMakesIndependentCopy) {
    auto source = std::make_shared<Entry>(Entry{"hero", {1, 2}});
    auto copy = DeepClone(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    copy->values.push_back(3);
    EXPECT_EQ(source->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy->name, "hero");

    std::optional<Entry> value = Entry{"sword", {7}};
    auto valueCopy = DeepClone(value);
    ASSERT_TRUE(valueCopy);
    EXPECT_EQ(valueCopy->values, (std::vector<int>{7}));
}

TEST(Extensions, DeepCloneOfAbsentIsAbsent) {
    EXPECT_EQ(DeepClone(std::shared_ptr<Entry>()), nullptr);
    EXPECT_FALSE(DeepClone(std::optional<Entry>()));
}

}  // namespace
}  // namespace tarnel
