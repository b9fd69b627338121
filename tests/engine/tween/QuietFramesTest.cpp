#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <string>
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

// What code sees of tweens left behind, and what it does to them, matches
// frame by frame: pausing and playing again, completing an endless loop,
// kills, reads of the time played, the frame length changing, decoration
// waiting, a target destroyed. Frames of an uneven length, so that every
// sum left pending must be made as frame by frame makes it.
TEST_F(QuietFrames, CallsOnTweensLeftBehindGiveWhatFrameByFrameGives) {
    struct World {
        Node* moved;
        Node* scaled;
        TweenPtr move, loop;
        std::vector<float> seen;
        int fired = 0;
    };
    struct Call {
        int frame;  // made before this frame
        std::function<void(World&)> run;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    const auto read = [](World& w) {
        w.seen.push_back(w.move->Elapsed());
        w.seen.push_back(w.loop->Elapsed());
        // A destroyed node is never drawn again: what it shows no longer matters.
        if (!w.moved->IsDestroyed()) w.seen.push_back(w.moved->LocalPosition().x);
        if (!w.scaled->IsDestroyed()) w.seen.push_back(w.scaled->LocalScale().x);
        // A tween whose target went is killed on the frame frame by frame kills it.
        w.seen.push_back(static_cast<float>(TweenManager::Get().ActiveCount()));
    };
    const std::vector<Case> cases = {
        {"reads", {{7, read}, {8, read}, {31, read}}},
        {"pause and play",
         {{5, [](World& w) { w.move->Pause(); }},
          {12, read},
          {19, [](World& w) { w.move->Play(); }},
          {26, read}}},
        {"pause and play at once",
         {{9, [](World& w) { w.loop->Pause(), w.loop->Play(); }}, {10, read}}},
        {"complete an endless loop", {{23, [](World& w) { w.loop->Complete(); }}, {24, read}}},
        {"kill", {{11, [](World& w) { w.move->Kill(); }}, {12, read}}},
        {"kill completing", {{13, [](World& w) { w.loop->Kill(true); }}, {13, read}}},
        {"decoration waits",
         {{6, [](World&) { TweenManager::Get().SetDecorationPaused(true); }},
          {15, read},
          {17, [](World&) { TweenManager::Get().SetDecorationPaused(false); }},
          {30, read}}},
        {"target destroyed", {{14, [](World& w) { w.moved->Destroy(); }}, {20, read}}},
        {"a change that loses no target, then one that does",
         {{10, [](World& w) { w.moved->CreateChild("child"); }},
          {11, read},
          {16, [](World& w) { w.moved->Destroy(); }},
          {17, read},
          {22, read}}},
        {"paused, its target destroyed, played again",
         {{5, [](World& w) { w.move->Pause(); }},
          {8, [](World& w) { w.moved->Destroy(); }},
          {12, [](World& w) { w.move->Play(); }},
          {13, read},
          {20, read}}},
        // The loop was made first: it has had the frame when it loses its target.
        {"a callback destroys an earlier tween's target",
         {{1,
           [](World& w) {
               w.move->OnComplete([&w] {
                   ++w.fired;
                   w.scaled->Destroy();
               });
           }},
          {37, read},
          {40, read}}},
        {"a callback destroys a later tween's target",
         {{1,
           [](World& w) {
               w.loop = DoScale(w.scaled, 5, 2.5f);
               w.move->OnComplete([&w] {
                   ++w.fired;
                   w.scaled->Destroy();
               });
           }},
          {37, read},
          {40, read}}},
        {"a callback pauses the other",
         {{1,
           [](World& w) {
               w.move->OnComplete([&w] {
                   ++w.fired;
                   w.loop->Pause();
               });
           }},
          {40, read}}},
        // A tween made after the one calling back has not had the frame yet.
        {"a callback pauses and plays a later one",
         {{1,
           [](World& w) {
               w.loop = DoScale(w.scaled, 5, 2.5f);
               w.move->OnComplete([&w] {
                   ++w.fired;
                   w.loop->Pause();
                   w.loop->Play();
               });
           }},
          {40, read}}},
    };
    const auto play = [&](const Case& c, bool skipping) {
        ResetAll();
        World w;
        w.moved = MakeNode("moved");
        w.scaled = MakeNode("scaled");
        w.loop = DoScale(w.scaled, 3, 0.3f)->SetLoops(-1, LoopType::Yoyo);
        w.move = DoLocalMove(w.moved, {10, 0, 0}, 0.55f)->SetDelay(0.05f)->OnComplete([&w] {
            ++w.fired;
        });
        auto& tweens = TweenManager::Get();
        // Every fifth frame shorter, as a real clock may give them.
        const auto step = [](int frame) { return frame % 5 == 4 ? 1.f / 90 : 1.f / 60; };
        for (int frame = 0; frame < 45;) {
            for (const Call& call : c.calls)
                if (call.frame == frame) call.run(w);
            const float dt = step(frame);
            tweens.Update(dt, skipping);
            ++frame;
            if (!skipping) continue;
            // As far as the next call or the next change of the frame length.
            int run = 0;
            while (frame + run < 45 && step(frame + run) == dt &&
                   std::none_of(c.calls.begin(), c.calls.end(),
                                [&](const Call& call) { return call.frame == frame + run; }))
                ++run;
            const int quiet = run > 0 ? tweens.SkippableFrames(dt, run).quiet : 0;
            if (quiet > 0) tweens.SkipFrames(dt, quiet);
            frame += quiet;
        }
        read(w);
        w.seen.push_back(static_cast<float>(w.fired));
        w.seen.push_back(w.move->IsPlaying());
        w.seen.push_back(w.loop->IsPlaying());
        w.seen.push_back(static_cast<float>(tweens.ActiveCount()));
        return w.seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c, true), play(c, false));
    }
}

}  // namespace
}  // namespace engine
