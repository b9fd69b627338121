#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/TickCounter.h"

namespace engine {
namespace {

// A clock whose frame numbers the test sets, as a window's jump after a sleep.
class JumpingClock : public Clock {
  public:
    explicit JumpingClock(bool followsTime) : _followsTime(followsTime) {}
    double BeginFrame() override { return 0; }
    bool FramesFollowTime() const override { return _followsTime; }
    void SetFrame(long long frame) { _frames = frame; }

  private:
    bool _followsTime;
};

TEST(TickCounter, ACadenceFallsOnItsMultiplesAndAfterASleepOnTheFirstFramePastOne) {
    struct Case {
        bool followsTime;
        std::vector<long long> frames;
        std::vector<bool> ticks;
        long long next;
    };
    // Ticks count from the first one, at frame 100.
    const std::vector<Case> cases = {
        // Headless: a frame that runs is a multiple or it is not.
        {false, {100, 110, 135, 160, 190}, {true, false, false, true, true}, 220},
        // A window that slept over tick 30, and over 90 and 120 at once, counts each sleep once.
        {true, {100, 110, 135, 160, 165, 221}, {true, false, true, true, false, true}, 250},
    };
    NullRenderer renderer;
    NullAudio audio;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followsTime);
        auto owned = std::make_unique<JumpingClock>(c.followsTime);
        JumpingClock* clock = owned.get();
        Engine engine(std::move(owned), renderer, audio);
        TickCounter counter;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            clock->SetFrame(c.frames[i]);
            EXPECT_EQ(counter.Every(30), c.ticks[i]) << "frame " << c.frames[i];
        }
        EXPECT_EQ(counter.NextEvery(30).frame, c.next) << "the multiple after the last tick";
    }
}

// A run of frames counted tick by tick must end where asking every frame ends:
// at the first tick that does not pass, or at the limit.
TEST(TickCounter, ARunCountedTickByTickEndsWhereAFrameByFrameLookEnds) {
    NullRenderer renderer;
    NullAudio audio;
    auto owned = std::make_unique<JumpingClock>(false);
    JumpingClock* clock = owned.get();
    Engine engine(std::move(owned), renderer, audio);
    TickCounter counter;
    const double step = 1.0 / 60;
    // Before the first tick every frame is one.
    const FramesAhead first{0, 95, step};
    EXPECT_EQ(counter.CountWhileTicksPass(first, 5, 10, [](double) { return false; }), 0);
    clock->SetFrame(100);
    counter.Every(5);
    for (long long start = 96; start < 112; ++start)
        for (int max : {0, 1, 4, 5, 6, 17})
            for (double stop : {0.0, 1.7, 1.8, 1.9, 99.0}) {
                const FramesAhead ahead{start * step, start, step};
                const auto passes = [&](double now) { return now < stop; };
                const int expected = ahead.CountWhile(max, [&](double now, long long frame) {
                    return !counter.IsTick(frame, 5) || passes(now);
                });
                EXPECT_EQ(counter.CountWhileTicksPass(ahead, 5, max, passes), expected)
                    << "from frame " << start << ", at most " << max << ", ticks pass before "
                    << stop;
            }
}

}  // namespace
}  // namespace engine
