/*
 * Runs the same tween twice, with reduced motion off and then on, and compares how long it lasts
 * and how far it moves a node. Measure sets the switch before it makes the tween and gives each
 * run a fresh node, so one run's end cannot colour the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TweenFixture.h"
#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct Motion {
    float seconds = 0, reach = 0;
};

class ReducedMotionTest : public TweenFixture {
  protected:
    // The switch outlives a test, so it is put back here before the next test runs.
    void TearDown() override {
        Accessibility::SetReducedMotion(false);
        TweenFixture::TearDown();
    }
    // How long the tween runs and how far it takes the node from where it started.
    Motion Measure(const std::function<TweenPtr(Node*)>& start, bool reduced) {
        Accessibility::SetReducedMotion(reduced);
        Node* node = MakeNode();
        TweenPtr tween = start(node);
        Motion motion;
        // 640 frames of 1/64 s make 10 s, a limit that ends the loop if the tween does not
        // complete.
        for (int frame = 0; frame < 640 && !tween->IsComplete(); ++frame) {
            Frame();
            motion.seconds += kFrame;
            Vec3 p = node->LocalPosition(), s = node->LocalScale();
            // A fresh node sits at the origin with scale 1, so these absolute values are distances
            // from its start.
            motion.reach = std::max(
                {motion.reach, std::abs(p.x), std::abs(p.y), std::abs(s.x - 1), std::abs(s.y - 1)});
        }
        return motion;
    }
};

TEST_F(ReducedMotionTest, ShakesAndPunchesAreShorterAndSmallerButStillThere) {
    const std::pair<const char*, std::function<TweenPtr(Node*)>> tweens[] = {
        {"shake", [](Node* n) { return DoShakePosition(n, 0.5f, 20, 20, 90, true); }},
        {"punch",
         [](Node* n) {
             return DoPunchPosition(n, {30, 0, 0}, 0.4f, 1, 1);
         }},
        {"scale punch",
         [](Node* n) {
             return DoPunchScale(n, {0.25f, 0.25f, 0}, 0.5f, 10, 1);
         }},
    };
    for (const auto& [what, start] : tweens) {
        Motion normal = Measure(start, false), calm = Measure(start, true);
        EXPECT_LE(calm.seconds, normal.seconds * 0.5f) << what;
        EXPECT_LE(calm.reach, normal.reach * 0.5f) << what;
        EXPECT_GT(calm.reach, 0) << what;
    }
}

TEST_F(ReducedMotionTest, PlainMovesKeepTheirTime) {
    auto move = [](Node* n) { return DoLocalMove(n, {100, 0, 0}, 0.5f); };
    EXPECT_FLOAT_EQ(Measure(move, true).seconds, Measure(move, false).seconds);
}

}  // namespace
}  // namespace engine
