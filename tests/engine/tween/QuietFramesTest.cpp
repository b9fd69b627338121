#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using QuietFrames = TweenFixture;

// Frames of `dt` after the first one before a tween of `delay` and
// `duration` reaches its next event, by the sums frame by frame makes.
int FramesByHand(float delay, float duration, float dt) {
    double position = dt;
    const double next =
        position < delay ? static_cast<double>(delay) : delay + static_cast<double>(duration);
    int frames = 0;
    for (; position + dt < next; ++frames) position += dt;
    return frames;
}

// The look ahead gives the frames before the next event whatever it is
// asked for: short of them, exactly them, past them, and again after a
// shorter look cut the count; near and far events, steps that do not add
// up, delays. The loud count is the one a callback shortens.
TEST_F(QuietFrames, CountsTheFramesBeforeTheNextEventAsFrameByFrameSumsReachIt) {
    struct Case {
        float delay, duration, dt;
    };
    const std::vector<Case> cases = {
        {0, 0.2f, 1.f / 60}, {0, 2.2f, 1.f / 60}, {0, 1000, 1.f / 60}, {0.25f, 1, 1.f / 60},
        {3, 0.5f, 1.f / 30}, {0, 1.4f, kFrame},   {0, 0.1f, 0.0333f},  {0, 86400, 1.f / 60},
    };
    for (const Case& c : cases) {
        for (bool loud : {false, true}) {
            SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration
                                            << " dt " << c.dt << (loud ? " loud" : " silent"));
            ResetAll();
            TweenPtr tween = DoScale(MakeNode(), 2, c.duration)->SetDelay(c.delay);
            if (loud) tween->OnComplete([] {});
            auto& tweens = TweenManager::Get();
            tweens.Update(c.dt, true);
            const int frames = FramesByHand(c.delay, c.duration, c.dt);
            for (int max : {1, frames - 1, frames, frames + 1, frames * 10 + 10, 1}) {
                if (max < 1) continue;
                const TweenManager::Quiet quiet = tweens.SkippableFrames(c.dt, max);
                EXPECT_EQ(quiet.quiet, std::min(frames, max)) << "max " << max;
                EXPECT_EQ(quiet.loud, loud ? std::min(frames, max) : max) << "max " << max;
            }
        }
    }
}

TEST_F(QuietFrames, AnEndlessLoopNeverShortensARunAndASkippedRunEndsOnTheEventFrame) {
    Node* node = MakeNode();
    DoScale(node, 2, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    bool done = false;
    DoLocalMove(node, {1, 0, 0}, 2.2f)->OnComplete([&] { done = true; });
    auto& tweens = TweenManager::Get();
    const float dt = 1.f / 60;
    tweens.Update(dt, true);
    const int frames = FramesByHand(0, 2.2f, dt);
    EXPECT_EQ(tweens.SkippableFrames(dt, 1 << 20).loud, frames);
    tweens.SkipFrames(dt, frames);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.SkippableFrames(dt, 1 << 20).loud, 0);
    tweens.Update(dt, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.SkippableFrames(dt, 1 << 20).quiet, 1 << 20);
}

}  // namespace
}  // namespace engine
