/*
 * Checks single tweens from start to end: the values they draw, delays, loops, pausing, killing,
 * callbacks and lost targets. A tween is made by one of the Do functions, adjusted through chained
 * setters, and advanced by TweenManager's updates, starting with the next one. Several tests play
 * the same scene twice, once drawing each frame and once letting the manager leave tweens behind,
 * and expect exactly equal results. Others compare a combined tween with the sequence of simple
 * ones it stands for. Where a test checks a value midway, it usually sets linear easing so that
 * half the time gives half the way.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, PropertiesAreHalfwayAtHalfTime) {
    Node* node = MakeNode();
    Node* parent = MakeNode();
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalScale(2);
    Node* child = parent->CreateChild("Child");
    // The move aims at a point in the world, not under the parent. The child starts at world (100,
    // 0, 0), so halfway to (300, 200, 0) is (200, 100, 0), whatever the parent's offset and scale
    // of 2.
    DoMove(child, {300, 200, 0}, 1)->SetEase(Ease::Linear);
    DoScale(node, 3, 1)->SetEase(Ease::Linear);
    // A new node is white, so halfway to (0, 0, 1, 0) is (0.5, 0.5, 1, 0.5).
    DoColor(child, {0, 0, 1, 0}, 1)->SetEase(Ease::Linear);
    DoRotate(node, {0, 180, 0}, 1);  // default easing: OutQuad gives 0.75 at half time
    Run(0.5f);
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(2, 2, 2)));
    EXPECT_THAT(node->LocalEuler(), Vec3Near(Vec3(0, 135, 0)));
    // World position under a moved and scaled parent.
    EXPECT_THAT(child->WorldPosition(), Vec3Near(Vec3(200, 100, 0)));
    EXPECT_EQ(child->GetColor(), (Color{0.5f, 0.5f, 1, 0.5f}));
    Run(0.5f);
    EXPECT_THAT(child->WorldPosition(), Vec3Near(Vec3(300, 200, 0)));
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(3, 3, 3)));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenBasics, FadesChangeOnlyTheirAlpha) {
    Node* node = MakeNode();
    node->SetColor({1, 0, 0, 1});
    DoColor(node, {0, 1, 0, 1}, 1)->SetEase(Ease::Linear);
    // The order of these two matters: the colour tween writes an alpha of 1 each frame, and the
    // fade, made later, then puts its own over it.
    DoFade(node, 0, 1)->SetEase(Ease::Linear);
    DoGroupFade(node, 0.5f, 1)->SetEase(Ease::Linear);
    Run(0.5f);
    // The colour tween runs first each frame; the fade then writes only alpha.
    EXPECT_EQ(node->GetColor(), (Color{0.5f, 0.5f, 0, 0.5f}));
    // The group alpha is a value apart from the colour's alpha, here halfway from 1 to 0.5.
    EXPECT_FLOAT_EQ(node->GroupAlpha(), 0.75f);
}

TEST_F(TweenBasics, StartsWithTheNextUpdateAndReadsItsStartAfterTheDelay) {
    Node* node = MakeNode();
    TweenPtr tween = DoLocalMove(node, {10, 0, 0}, 1)->SetDelay(0.5f)->SetEase(Ease::Linear);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_TRUE(TweenManager::Get().IsAnimating());
    Run(0.25f);
    EXPECT_EQ(node->LocalPosition(), Vec3());
    node->SetLocalPosition({-10, 0, 0});  // moved during the delay: the tween starts from here
    // This brings the total to 1 s: 0.5 s of delay and half of the move. Halfway from -10 to 10 is
    // 0; a start read when the tween was made would give 5. Elapsed leaves the delay out.
    Run(0.75f);
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(0, 0, 0)));
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
}

TEST_F(TweenBasics, CompletesExactlyOnceAndIsDroppedAfterwards) {
    Node* node = MakeNode();
    int completions = 0;
    TweenPtr tween = DoScale(node, 2, 0.25f)->OnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    Run(1);
    // Both calls come after the tween has completed and been dropped by the manager; the held
    // pointer keeps it usable, and neither call may fire the callback again.
    tween->Complete();
    tween->Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
    EXPECT_FALSE(TweenManager::Get().IsAnimating());
}

TEST_F(TweenBasics, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    Node* node = MakeNode();
    Node* other = MakeNode();
    int plain = 0, completed = 0;
    TweenPtr a =
        DoLocalMove(node, {8, 0, 0}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++plain; });
    TweenPtr b = DoLocalMove(other, {8, 0, 0}, 1)->OnComplete([&] { ++completed; });
    Run(0.5f);
    // A plain kill leaves the node at 4, halfway, and skips the callback. The tween is then
    // neither active nor complete, which is how a stopped one is told from a finished one.
    a->Kill();
    b->Kill(true);
    Run(1);
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(4, 0, 0)));
    EXPECT_THAT(other->LocalPosition(), Vec3Near(Vec3(8, 0, 0)));
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->IsComplete());
    EXPECT_TRUE(b->IsComplete());
}

TEST_F(TweenBasics, PauseHoldsTheTweenUntilPlay) {
    Node* node = MakeNode();
    TweenPtr tween = DoLocalMove(node, {8, 0, 0}, 1)->SetEase(Ease::Linear);
    tween->Pause();  // paused before its first update: it never started
    Run(1);
    EXPECT_EQ(node->LocalPosition(), Vec3());
    EXPECT_FALSE(TweenManager::Get().IsAnimating());
    // A paused tween still counts as active although it no longer counts as animating.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);
    tween->Play();
    Run(0.5f);
    tween->Pause();
    Run(1);
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(4, 0, 0)));
    // The second spent paused does not count: two halves of playing time complete the tween.
    tween->Play();
    Run(0.5f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenBasics, LoopsRestartOrGoBackAndForth) {
    Node* restart = MakeNode();
    Node* yoyo = MakeNode();
    int completions = 0;
    DoLocalMove(restart, {4, 0, 0}, 1)->SetEase(Ease::Linear)->SetLoops(2);
    DoLocalMove(yoyo, {4, 0, 0}, 1)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo)
        ->OnComplete([&] { ++completions; });
    // Both nodes are at 2 here, one on its second way out and the other on its way back. Only the
    // next quarter second tells the loop types apart, at 3 and 1.
    Run(1.5f);
    EXPECT_THAT(restart->LocalPosition(), Vec3Near(Vec3(2, 0, 0)));
    EXPECT_THAT(yoyo->LocalPosition(), Vec3Near(Vec3(2, 0, 0)));
    Run(0.25f);
    EXPECT_THAT(restart->LocalPosition(), Vec3Near(Vec3(3, 0, 0)));
    EXPECT_THAT(yoyo->LocalPosition(), Vec3Near(Vec3(1, 0, 0)));
    Run(0.25f);
    EXPECT_THAT(restart->LocalPosition(), Vec3Near(Vec3(4, 0, 0)));
    // A yoyo with an even number of loops ends where it began, and its callback fires once for the
    // whole tween, not once a loop.
    EXPECT_THAT(yoyo->LocalPosition(), Vec3Near(Vec3(0, 0, 0)));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenBasics, EndlessLoopsKeepPlayingUntilKilledOrCompleted) {
    Node* node = MakeNode();
    int completions = 0;
    TweenPtr tween = DoScale(node, 2, 0.5f)
                         ->SetEase(Ease::Linear)
                         ->SetLoops(-1, LoopType::Yoyo)
                         ->OnComplete([&] { ++completions; });
    // 10.25 s is 20 and a half loops of 0.5 s. Odd loops grow the node, so the 21st stands at 1.5
    // on its way to 2.
    Run(10.25f);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1.5f, 1.5f, 1.5f)));
    tween->Complete();  // ends the current loop, the 21st, which goes forwards
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(2, 2, 2)));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenBasics, DestroyedTargetKillsTheTweenWithoutItsCallback) {
    Node* node = MakeNode();
    bool completed = false;
    TweenPtr tween = DoLocalMove(node, {8, 0, 0}, 1)->OnComplete([&] { completed = true; });
    Run(0.5f);
    node->Destroy();
    // The tween has time to run past its end, so a completion wrongly fired for the missing target
    // would show up here.
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenBasics, KillTweensOfStopsOnlyThatNodesTweens) {
    Node* node = MakeNode();
    Node* other = MakeNode();
    TweenPtr mine = DoScale(node, 2, 1);
    TweenPtr fade = DoFade(node, 0, 1);
    TweenPtr theirs = DoScale(other, 2, 1);
    // Takes effect at once: the tweens are inactive without an update in between.
    TweenManager::Get().KillTweensOf(node);
    EXPECT_FALSE(mine->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_TRUE(theirs->IsActive());
    // With true, the tweens still running are taken to their ends, as Kill does for one tween.
    TweenManager::Get().KillAll(true);
    EXPECT_TRUE(theirs->IsComplete());
    EXPECT_THAT(other->LocalScale(), Vec3Near(Vec3(2, 2, 2)));
}

TEST_F(TweenBasics, ATweenLeftBehindAndStoppedKeepsWhatItWouldHaveDrawnLast) {
    const struct {
        const char* what;
        void (*stop)(Node*, Tween&);
    } cases[] = {
        {"its node's tweens killed",
         [](Node* node, Tween&) { TweenManager::Get().KillTweensOf(node); }},
        {"all tweens killed", [](Node*, Tween&) { TweenManager::Get().KillAll(); }},
        {"the tween killed", [](Node*, Tween& tween) { tween.Kill(); }},
        {"the tween paused", [](Node*, Tween& tween) { tween.Pause(); }},
    };
    for (const auto& c : cases) {
        // Frames that draw nothing leave the move behind its time; frame by frame draws it.
        auto run = [&](bool leaveBehind) {
            ResetAll();
            Node* node = MakeNode();
            TweenPtr move = DoLocalMove(node, {64, 0, 0}, 1);
            Frame();
            // With the second argument true, the manager may let time pass without drawing the
            // move. After 11 frames the node can therefore lag, and whichever way the tween is
            // stopped must first bring the node to where it would have been.
            for (int i = 0; i < 10; ++i) TweenManager::Get().Update(kFrame, leaveBehind);
            c.stop(node, *move);
            return node->LocalPosition().x;
        };
        const float drawn = run(false);
        // Makes sure the comparison below is not between two nodes that never moved.
        EXPECT_GT(drawn, 0) << "under way";
        EXPECT_EQ(run(true), drawn) << c.what;
    }
}

// Moves its node's x with its time, through nothing but the base class.
class SlideTween final : public Tween {
  public:
    explicit SlideTween(Node* node) : Tween(1), _node(node->Handle()) {}
    Node* Target() const override { return _node.Get(); }

  protected:
    // The node is looked up through its handle on each draw, and nothing is drawn when the handle
    // gives null.
    void Render(double position) override {
        if (Node* node = _node.Get()) node->SetLocalPosition({static_cast<float>(position), 0, 0});
    }

  private:
    NodeHandle _node;
};

TEST_F(TweenBasics, CodeBetweenFramesThatLeaveTweensBehindMeetsWhatFrameByFrameShows) {
    // The child hangs under the parent, and the other node is a root of its own, so a case can
    // have a tween reach a node directly or through its parent.
    struct Nodes {
        Node* parent;
        Node* child;
        Node* other;
    };
    const struct {
        const char* what;
        // Starts the tweens of the case. The functions are plain pointers, so a case can only work
        // on the nodes it is handed.
        void (*tween)(Nodes&);
        // What the game does after each frame, and what it finally looks at.
        void (*chore)(Nodes&);
        // Reads the result once, after the last frame; it may itself be the first read of a node
        // that was left behind.
        Vec3 (*look)(Nodes&);
    } cases[] = {
        {"a node no tween draws, beside one tweened",
         [](Nodes& n) {
             DoLocalMove(n.child, {64, 0, 0}, 1);
         },
         [](Nodes& n) { n.other->SetLocalPosition(n.other->LocalPosition() + Vec3(1, 0, 0)); },
         [](Nodes& n) { return n.child->LocalPosition() + n.other->LocalPosition(); }},
        {"a world move under a parent the game moves",
         [](Nodes& n) {
             // What the move stores in the child depends on where the parent is when it draws.
             // Drawn only after the game had shifted the parent by 3, the child's local x would
             // come out 3 too small.
             DoMove(n.child, {64, 32, 0}, 1);
         },
         [](Nodes& n) { n.parent->SetLocalPosition(n.parent->LocalPosition() + Vec3(3, 0, 0)); },
         [](Nodes& n) { return n.child->LocalPosition(); }},
        {"a world move starting under a tweened parent",
         [](Nodes& n) {
             // The world move reads its start at 0.125 s, and that start depends on the parent, so
             // the parent's own tween has to be up to date by then. The look at 21 frames, about
             // 0.33 s, falls inside the move, which ends at 0.375 s.
             DoLocalMove(n.parent, {64, 0, 0}, 1);
             // The callback makes the move's start a frame that draws the sequence.
             CreateSequence()->AppendInterval(0.125f).AppendCallback([] {}).Append(
                 DoMove(n.child, {0, 32, 0}, 0.25f));
         },
         [](Nodes&) {}, [](Nodes& n) { return n.child->LocalPosition(); }},
        {"a world read under a tweened parent",
         [](Nodes& n) {
             // Here the tween draws the parent while the game reads the child, so reading a world
             // position has to take account of tweens further up the tree.
             DoLocalMove(n.parent, {64, 0, 0}, 1);
         },
         [](Nodes& n) { n.other->SetLocalPosition(n.child->WorldPosition()); },
         [](Nodes& n) { return n.other->LocalPosition(); }},
        {"a step of a sequence",
         [](Nodes& n) {
             CreateSequence()->Append(DoScale(n.child, 4, 0.5f)).Append(DoScale(n.child, 1, 0.5f));
         },
         [](Nodes& n) { n.other->SetLocalPosition(n.child->LocalScale()); },
         [](Nodes& n) { return n.other->LocalPosition(); }},
        {"a float tween setting a node",
         [](Nodes& n) {
             Node* other = n.other;
             // Nothing passed to DoFloat names the node that its setter moves, yet reading that
             // node after each frame must give the value of that frame.
             DoFloat([other] { return other->LocalPosition().x; },
                     [other](float x) {
                         other->SetLocalPosition({x, 0, 0});
                     },
                     64, 1);
         },
         [](Nodes& n) { n.parent->SetLocalScale(n.other->LocalPosition().x); },
         [](Nodes& n) { return n.parent->LocalScale(); }},
        {"a tween that does not say what it draws",
         [](Nodes& n) { TweenManager::Get().Create<SlideTween>(n.other); },
         [](Nodes& n) { n.parent->SetLocalScale(n.other->LocalPosition().x); },
         [](Nodes& n) { return n.parent->LocalScale(); }},
    };
    for (const auto& c : cases) {
        auto run = [&](bool leaveBehind) {
            ResetAll();
            Nodes n{MakeNode("Parent"), nullptr, MakeNode("Other")};
            n.child = n.parent->CreateChild("Child");
            c.tween(n);
            Frame();
            for (int i = 0; i < 20; ++i) {
                TweenManager::Get().Update(kFrame, leaveBehind);
                c.chore(n);
            }
            return c.look(n);
        };
        // The run that draws each frame sets the expected value; the other must match it to the
        // last bit.
        const Vec3 shown = run(false);
        EXPECT_EQ(run(true), shown) << c.what;
    }
}

TEST_F(TweenBasics, CallbacksMayCreateAndKillTweensThatStartNextUpdate) {
    Node* node = MakeNode();
    Node* victim = MakeNode();
    TweenPtr doomed, follow;
    // Lasts a single frame, so the callback runs in the first update. The two pointers are
    // captured by reference because they are filled in only later, one below and one by the
    // callback itself.
    DoScale(node, 2, kFrame)->OnComplete([&] {
        doomed->Kill();
        follow = DoLocalMove(node, {1, 0, 0}, 1);
    });
    // Made after the scale tween, so its turn in the update comes after the callback that kills
    // it.
    doomed = DoScale(victim, 2, 1);
    Frame();
    ASSERT_TRUE(follow);
    EXPECT_EQ(node->LocalPosition(), Vec3());        // made during the update: not advanced yet
    EXPECT_EQ(victim->LocalScale(), Vec3(1, 1, 1));  // killed before its turn came
    Frame();
    EXPECT_GT(node->LocalPosition().x, 0);
}

TEST_F(TweenBasics, FloatTweenDrivesAnyValueAndStopsWithItsOwner) {
    Node* owner = MakeNode();
    float value = 10;
    // The getter supplies the start, 10, and the setter receives each value on the way to 20.
    DoFloat([&] { return value; }, [&](float v) { value = v; }, 20, 1)->SetEase(Ease::Linear);
    float owned = 0;
    // The last argument ties this tween to a node. Destroying that node stops the tween and leaves
    // the value as it is, while the one above, tied to nothing, runs on to its end.
    TweenPtr bound = DoFloat([&] { return owned; }, [&](float v) { owned = v; }, 1, 1, owner);
    Run(0.5f);
    owner->Destroy();
    float before = owned;
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_FLOAT_EQ(owned, before);
    EXPECT_FALSE(bound->IsActive());
}

// A pulse is drawn exactly as the sequence of its two legs, whatever the
// frames: fine ones, ones that do not add up to its middle, jumps across the
// middle or to the end, and headless frames that draw only at events (the
// scale's legs, 0.5 + 0.2 s, end a hair after their float sum); and
// so is a sequence that has the pulse as one step for the two legs (the
// damage numbers' swell and rise). A colour after a wait is drawn as the
// sequence of the interval and the colour tween. A joint colour and scale
// pulse is drawn as the two pulses, also when a second one starts over the first.
TEST_F(TweenBasics, PulsesAndWaitedColoursDrawWhatTheirSequencesDraw) {
    struct Case {
        const char* frames;
        std::vector<float> steps;  // cycled
        bool dueOnly;
    };
    const Color yellow{1, 0.9f, 0.2f, 1};
    // The uneven steps reach 0.03, 0.12 and 0.32 s, so for the 0.1 + 0.1 s colour pulse the second
    // frame jumps over the middle and the third over the end.
    for (const Case& c : {Case{"fine", {kFrame}, false}, Case{"sixtieths", {1 / 60.f}, false},
                          Case{"across the middle", {0.03f, 0.09f, 0.2f}, false},
                          Case{"one jump", {1}, false}, Case{"events only", {1 / 60.f}, true}}) {
        SCOPED_TRACE(c.frames);
        ResetAll();
        Node* pulsed = MakeNode();
        Node* sequenced = MakeNode();
        TweenPtr colour = DoColorPulse(pulsed, yellow, Color::White(), 0.1f, 0.1f);
        TweenPtr scale = DoScalePulse(pulsed, 1.5f, 1, 0.5f, 0.2f);
        SequencePtr colourLegs = CreateSequence();
        colourLegs->Append(DoColor(sequenced, yellow, 0.1f))
            .Append(DoColor(sequenced, Color::White(), 0.1f));
        SequencePtr scaleLegs = CreateSequence();
        scaleLegs->Append(DoScale(sequenced, 1.5f, 0.5f)).Append(DoScale(sequenced, 1, 0.2f));
        Node* risingPulse = MakeNode();
        Node* risingLegs = MakeNode();
        SequencePtr withPulse = CreateSequence();
        // The pulse is one step of 0.1 + 0.2 s here and two steps in the sequence below. The move
        // that follows must start at the same moment in both.
        withPulse->Append(DoScalePulse(risingPulse, 1.5f, 0.7f, 0.1f, 0.2f))
            .Append(DoLocalMoveY(risingPulse, 50, 1));
        SequencePtr withLegs = CreateSequence();
        withLegs->Append(DoScale(risingLegs, 1.5f, 0.1f))
            .Append(DoScale(risingLegs, 0.7f, 0.2f))
            .Append(DoLocalMoveY(risingLegs, 50, 1));
        Node* waited = MakeNode();
        Node* waitedInSequence = MakeNode();
        // Nodes start white, so without another colour the change to white could not be seen.
        waited->SetColor({1, 0, 0, 1});
        waitedInSequence->SetColor({1, 0, 0, 1});
        TweenPtr after = DoColorAfter(waited, 0.07f, Color::White(), 0.08f);
        SequencePtr interval = CreateSequence();
        interval->AppendInterval(0.07f).Append(DoColor(waitedInSequence, Color::White(), 0.08f));
        // Compared exactly, because lengths rounded differently could make one side complete a
        // frame before the other.
        EXPECT_EQ(after->Duration(), interval->Duration());
        EXPECT_EQ(colour->Duration(), colourLegs->Duration());
        EXPECT_EQ(scale->Duration(), scaleLegs->Duration());
        EXPECT_EQ(withPulse->Duration(), withLegs->Duration());
        Node* flashed = MakeNode();
        Node* twoPulses = MakeNode();
        // Starts the joint pulse on one node and the two separate pulses on another, so that both
        // can be compared after each frame.
        const auto flash = [&] {
            TweenPtr joint =
                DoColorScalePulse(flashed, yellow, Color::White(), 1.5f, 1, 0.1f, 0.1f);
            DoColorPulse(twoPulses, yellow, Color::White(), 0.1f, 0.1f);
            TweenPtr apart = DoScalePulse(twoPulses, 1.5f, 1, 0.1f, 0.1f);
            EXPECT_EQ(joint->Duration(), apart->Duration());
        };
        flash();
        // This sequence, at 1.3 s, is the longest of them, so the others end while the loop still
        // compares. The limit of 200 frames is well above the 84 that the finest step needs.
        for (size_t frame = 0; withLegs->IsActive() && frame < 200; ++frame) {
            // With the fine steps this comes about 0.05 s in, halfway up the first pulse, so the
            // second one begins from a half changed colour and scale while the first still draws.
            if (frame == 3) flash();
            TweenManager::Get().Update(c.steps[frame % c.steps.size()], c.dueOnly);
            EXPECT_EQ(flashed->GetColor(), twoPulses->GetColor()) << "frame " << frame;
            EXPECT_EQ(flashed->LocalScale(), twoPulses->LocalScale()) << "frame " << frame;
            EXPECT_EQ(pulsed->GetColor(), sequenced->GetColor()) << "frame " << frame;
            EXPECT_EQ(pulsed->LocalScale(), sequenced->LocalScale()) << "frame " << frame;
            EXPECT_EQ(colour->IsActive(), colourLegs->IsActive()) << "frame " << frame;
            EXPECT_EQ(scale->IsActive(), scaleLegs->IsActive()) << "frame " << frame;
            EXPECT_EQ(risingPulse->LocalScale(), risingLegs->LocalScale()) << "frame " << frame;
            EXPECT_EQ(risingPulse->LocalPosition(), risingLegs->LocalPosition())
                << "frame " << frame;
            EXPECT_EQ(withPulse->IsActive(), withLegs->IsActive()) << "frame " << frame;
            EXPECT_EQ(waited->GetColor(), waitedInSequence->GetColor()) << "frame " << frame;
            EXPECT_EQ(after->IsActive(), interval->IsActive()) << "frame " << frame;
        }
        // The loop watches only the sequence of legs, so this checks that its counterpart has
        // ended too and was not cut off by the frame limit.
        EXPECT_FALSE(withPulse->IsActive());
        EXPECT_FALSE(scale->IsActive());
        EXPECT_EQ(pulsed->GetColor(), Color::White());
        EXPECT_EQ(flashed->LocalScale(), Vec3(1, 1, 1));
    }
}

TEST_F(TweenBasics, PunchAndShakeLeaveTheStartAndComeBackToIt) {
    Node* punched = MakeNode();
    Node* pulsed = MakeNode();
    Node* shaken = MakeNode();
    punched->SetLocalPosition({5, 5, 0});
    shaken->SetLocalPosition({-3, 2, 1});
    DoPunchPosition(punched, {10, 0, 0}, 0.5f, 1, 1);
    DoPunchScale(pulsed, {0.25f, 0.25f, 0}, 0.5f);
    DoShakePosition(shaken, 0.5f, 2, 20);
    float maxX = 0, minX = 0, maxScale = 0, maxShake = 0;
    // 31 frames reach 0.484 s, one short of the 0.5 s that all three tweens last, so the extremes
    // are gathered while they are still moving.
    for (int i = 0; i < 31; ++i) {
        Frame();
        maxX = std::max(maxX, punched->LocalPosition().x - 5);
        minX = std::min(minX, punched->LocalPosition().x - 5);
        maxScale = std::max(maxScale, pulsed->LocalScale().x);
        maxShake = std::max(maxShake, (shaken->LocalPosition() - Vec3(-3, 2, 1)).Magnitude());
        // The shake must leave z alone, which is why its node starts at a z other than 0.
        EXPECT_FLOAT_EQ(shaken->LocalPosition().z, 1);
    }
    EXPECT_NEAR(maxX, 10, 0.5f);
    EXPECT_LT(minX, -1);  // elasticity 1 swings past the start
    EXPECT_GT(maxScale, 1.15f);
    EXPECT_GT(maxShake, 0.5f);
    // The offset is measured as a length over all axes, so x and y together must stay within the
    // strength of 2.
    EXPECT_LE(maxShake, 2.f);
    Frame();
    // The 32nd frame ends the tweens, and the comparison is exact: the start is put back as it
    // was, with no remainder of the swing.
    EXPECT_EQ(punched->LocalPosition(), Vec3(5, 5, 0));
    EXPECT_EQ(pulsed->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(shaken->LocalPosition(), Vec3(-3, 2, 1));
}

TEST_F(TweenBasics, JumpArcsAboveTheStraightPathAndLandsOnTheEnd) {
    Node* node = MakeNode();
    // Start and end have the same height, so the y of 3 at half time is the arc alone, at its
    // peak, while x is halfway at 5. At the end the arc must have come down to nothing.
    DoJump(node, {10, 0, 0}, 3, 1, 1)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_THAT(node->WorldPosition(), Vec3Near(Vec3(5, 3, 0)));
    Run(0.5f);
    EXPECT_THAT(node->WorldPosition(), Vec3Near(Vec3(10, 0, 0)));
}

}  // namespace
}  // namespace engine
