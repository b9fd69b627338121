/*
 * Steps FrameTimer with fixed time steps and compares the numbers of the updates in which it
 * fired. The first update only starts the clock and adds no time, which shifts the expected
 * numbers by one.
 */
#include "engine/services/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The 1-based updates in which the timer fired, over `updates` updates of `dt`.
std::vector<int> Firings(FrameTimer& timer, float dt, int updates) {
    std::vector<int> fired;
    for (int i = 1; i <= updates; ++i)
        if (timer.Update(dt)) fired.push_back(i);
    return fired;
}

TEST(FrameTimer, OnceTimerFiresOnceOneSecondAfterItsFirstUpdateAndResetStartsItOver) {
    FrameTimer timer = FrameTimer::CreateOnceTimer(1.0f);
    // Sixty steps of 1/60 after the first update make one second, hence 61; after the reset, 1 + 4
    // steps of 0.25 give 5.
    EXPECT_EQ(Firings(timer, 1.f / 60, 200), (std::vector<int>{61}));
    EXPECT_TRUE(timer.IsOver());
    timer.Reset();
    EXPECT_EQ(Firings(timer, 0.25f, 8), (std::vector<int>{5}));
}

TEST(FrameTimer, RepeatTimerFiresInItsFirstUpdateThenEveryInterval) {
    struct Case {
        float dt;
        int updates;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0.1f, 7, {1, 3, 5, 7}},
        {1.f / 60, 37, {1, 13, 25, 37}},
        // A long frame fires once, not once per missed interval.
        {0.5f, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        FrameTimer timer = FrameTimer::CreateRepeatTimer(0, 0.2f);
        EXPECT_EQ(Firings(timer, c.dt, c.updates), c.expected);
    }
}

TEST(FrameTimer, RepeatTimerWaitsForItsDelay) {
    FrameTimer timer = FrameTimer::CreateRepeatTimer(0.5f, 0.25f);
    // Elapsed time is 0, 0.25, then 0.5 in update 3, where the delay ends.
    EXPECT_EQ(Firings(timer, 0.25f, 5), (std::vector<int>{3, 4, 5}));
}

}  // namespace
}  // namespace engine
