#include "engine/core/Random.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A seed's draws, fixed: any platform or standard library on which a seed
// would play a different run fails here. The values are those the game drew
// with libstdc++'s distributions before it made its own.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    Random random(20241224);
    const std::array<int, 8> percents{12, 20, 33, 82, 68, 65, 22, 37};
    for (int expected : percents) EXPECT_EQ(random.Range(0, 100), expected);
    const std::array<int, 8> stars{3, 5, 5, 5, 3, 5, 3, 3};
    for (int expected : stars) EXPECT_EQ(random.Range(3, 6), expected);
    const std::array<int, 3> wide{866751839, -2060511427, 2015839333};
    for (int expected : wide) EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX), expected);
    const std::array<float, 4> angles{0x1.4874aep+8f, 0x1.0136eep+6f, 0x1.e9a24ep+7f,
                                      0x1.3ac028p+7f};
    for (float expected : angles) EXPECT_EQ(random.RangeInclusive(0, 360), expected);
    const std::array<double, 3> units{0x1.4ece61661867fp-2, 0x1.f47d7bb066462p-2,
                                      0x1.b1820e8adf516p-3};
    for (double expected : units) EXPECT_EQ(random.Value01(), expected);
    // Nearly half of the outputs are drawn again for this bound.
    const std::array<uint64_t, 3> halves{8571445464876498647u, 2192790661445974459u,
                                         1225210627925348647u};
    for (uint64_t expected : halves) EXPECT_EQ(random.Below((uint64_t{1} << 63) + 1), expected);
}

TEST(Random, EmptyRangesGiveTheirStartWithoutADraw) {
    Random drawn(5), reference(5);
    EXPECT_EQ(drawn.Range(7, 7), 7);
    EXPECT_EQ(drawn.Range(9, 2), 9);
    EXPECT_EQ(drawn.RangeInclusive(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(drawn.Below(0), 0u);
    EXPECT_EQ(drawn.Range(0, 1000), reference.Range(0, 1000));
}

// Ids come from secure bytes kept in advance: every request gets bytes of its
// own, small and large alike, and a forked child (which copies what was kept)
// must not hand out the bytes its parent hands out next.
TEST(Random, SecureBytesAreNeverHandedOutTwiceNotEvenAcrossAFork) {
    using Id = std::array<uint8_t, 21>;
    auto draw = [] {
        Id id;
        Random::SecureBytes(id.data(), id.size());
        return id;
    };
    std::set<Id> seen;
    for (int i = 0; i < 500; ++i) EXPECT_TRUE(seen.insert(draw()).second);  // past one block
    std::vector<uint8_t> large(4096 * 2), other(4096 * 2);
    Random::SecureBytes(large.data(), large.size());
    Random::SecureBytes(other.data(), other.size());
    EXPECT_NE(large, other);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const Id id = draw();
        _exit(write(pipeEnds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    const Id parents = draw();
    Id childs{};
    EXPECT_EQ(read(pipeEnds[0], childs.data(), childs.size()), static_cast<ssize_t>(childs.size()));
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(parents, childs);
    EXPECT_FALSE(seen.count(childs));
}

}  // namespace
}  // namespace engine
