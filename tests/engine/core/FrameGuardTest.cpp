/*
 * Checks that an exception thrown by a tween callback, a component update or a wait condition
 * stays with the item that threw, while the others in the same frame go on. The tests drive the
 * tween manager, scene manager and scheduler by hand, frame by frame, and collect error lines
 * through a log sink. A last test counts live coroutine frames to show that a scheduler reset
 * frees a whole chain of awaiting tasks.
 */
#include "engine/core/FrameGuard.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A clean scene, tween manager and scheduler, with every error line kept.
class FrameGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        ResetAll();
    }
    // These managers are shared by the whole process. Resetting them before and after each test
    // keeps leftover tweens, nodes, tasks and error counts out of the next one.
    static void ResetAll() {
        Scheduler::Get().Reset();
        TweenManager::Get().Reset();
        SceneManager::Get().Reset();
        ResetFrameErrors();
    }

    std::vector<std::string> errors;
};

class ThrowingUpdate : public Component {
  public:
    void Update(float) override {
        ++calls;
        throw std::runtime_error("broken table row");
    }
    int calls = 0;
};

class CountingUpdate : public Component {
  public:
    void Update(float) override { ++calls; }
    int calls = 0;
};

TEST_F(FrameGuardTest, AThrowingTweenCallbackEndsItsSequenceOnlyAndIsLoggedOnce) {
    int after = 0;
    bool otherDone = false;
    auto broken = CreateSequence();
    broken->AppendCallback([] { throw std::runtime_error("no row for item effect Coin"); });
    broken->AppendCallback([&] { ++after; });
    auto other = CreateSequence();
    other->AppendInterval(0.1f).AppendCallback([&] { otherDone = true; });

    // Twenty frames of 1/60 come to about 0.33, well past the 0.1 interval, so the healthy
    // sequence has time to finish after the broken one has thrown.
    for (int frame = 0; frame < 20; ++frame) TweenManager::Get().Update(1.f / 60);

    EXPECT_FALSE(broken->IsActive());
    EXPECT_EQ(after, 0) << "the rest of the broken sequence never runs";
    EXPECT_TRUE(otherDone);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no row for item effect Coin"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Sequence"), std::string::npos) << "names what was running";
}

TEST_F(FrameGuardTest, AComponentWhoseUpdateThrowsLeavesTheOthersUpdatingAndIsLoggedOnce) {
    Node* node = SceneManager::Get().Active().CreateRoot("Board");
    auto* broken = node->AddComponent<ThrowingUpdate>();
    auto* healthy = node->AddComponent<CountingUpdate>();
    for (int frame = 0; frame < 5; ++frame) SceneManager::Get().Update(1.f / 60);

    // A throwing component is not switched off: it is called again every frame. All five failures
    // are counted, but the repeated error is logged once.
    EXPECT_EQ(broken->calls, 5);
    EXPECT_EQ(healthy->calls, 5);
    EXPECT_EQ(FrameErrorCount(), 5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ThrowingUpdate"), std::string::npos) << errors[0];
}

TEST_F(FrameGuardTest, AWaitWhoseConditionThrowsEndsThatTaskAndTheSchedulerGoesOn) {
    bool brokenResumed = false;
    bool healthyResumed = false;
    auto broken = [&]() -> Task<void> {
        // The first check returns false so that the task is already waiting when a later check
        // throws.
        co_await WaitUntil{[calls = 0]() mutable -> bool {
            if (++calls > 1) throw std::runtime_error("the record is gone");
            return false;
        }};
        brokenResumed = true;
    }();
    auto healthy = [&]() -> Task<void> {
        co_await NextFrame{};
        healthyResumed = true;
    }();
    for (int frame = 0; frame < 3; ++frame) Scheduler::Get().Tick(frame);

    EXPECT_FALSE(brokenResumed);
    EXPECT_TRUE(healthyResumed);
    EXPECT_EQ(errors.size(), 1u);
    // The failed wait must leave the scheduler's list, or its condition would be tried again on
    // every tick.
    EXPECT_EQ(Scheduler::Get().PendingCount(), 0u);
    broken.Forget();
    healthy.Forget();
}

// Counts the coroutine frames alive through a local of each.
struct FrameLife {
    explicit FrameLife(int& live) : live(live) { ++live; }
    ~FrameLife() { --live; }
    int& live;
};

Task<void> Waiting(int& live) {
    FrameLife life(live);
    co_await Delay{100};
}

// Each level awaits the next, and the innermost one stops at a delay. Depth 3 gives four Nested
// frames, for 3, 2, 1 and 0, plus one Waiting frame.
Task<void> Nested(int& live, int depth) {
    FrameLife life(live);
    if (depth == 0)
        co_await Waiting(live);
    else
        co_await Nested(live, depth - 1);
}

TEST_F(FrameGuardTest, ResetFreesEveryNestedFrameOfADroppedTask) {
    int live = 0;
    Nested(live, 3).Forget();
    // The count is already 5 before any tick, because each task runs as soon as it is called until
    // it reaches the delay.
    EXPECT_EQ(live, 5);
    Scheduler::Get().Reset();
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine
