/*
 * Checks the easing curves through Evaluate, which turns a progress from 0 to 1 into an eased
 * value. The tests cover the ends, some values worked out by hand, and how far a curve leaves that
 * range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Kept by hand: a curve left out here is not covered by the test of the ends.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InSine,
                         Ease::OutSine,   Ease::InOutSine,  Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
        EXPECT_NEAR(Evaluate(e, -0.5f), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 2), 1, 1e-5);
    }
}

TEST(Ease, KnownValuesAtTheMiddleAndQuarter) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and 0.75 mirrors it as 1 - 0.125 = 0.875.
    // OutSine at 1/3 is the sine of 30 degrees, 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.f / 3, 0.5f},
        {Ease::InSine, 2.f / 3, 0.5f},    {Ease::OutBounce, 1 / 2.75f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4);
    }
}

TEST(Ease, BackAndElasticOvershootWhileTheOthersStayInRange) {
    auto extreme = [](Ease e, bool max) {
        // Starts beyond what the curves reach, so the first of the 101 samples replaces it.
        float found = max ? -10.f : 10.f;
        for (int i = 0; i <= 100; ++i) {
            float v = Evaluate(e, i / 100.f);
            found = max ? std::max(found, v) : std::min(found, v);
        }
        return found;
    };
    EXPECT_LT(extreme(Ease::InBack, false), -0.05f);
    EXPECT_GT(extreme(Ease::OutBack, true), 1.05f);
    EXPECT_GT(extreme(Ease::OutElastic, true), 1.05f);
    for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
        EXPECT_GE(extreme(e, false), 0.f);
        // The small allowance is for float rounding at the top.
        EXPECT_LE(extreme(e, true), 1.f + 1e-5f);
    }
}

}  // namespace
}  // namespace engine
