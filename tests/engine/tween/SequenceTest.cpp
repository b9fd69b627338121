/*
 * Steps sequences of tweens, gaps and callbacks through TweenManager and checks what fires, when,
 * and where the nodes end up. Callbacks append names to a log, so a test reads the order of events
 * from it, while node values show how far the steps have got. Sequences are laid out first and
 * move only when the manager is updated; a sequence that has started takes no more steps. Most
 * times are multiples of the 1/64 s frame, so that a run ends exactly on the moment a test looks
 * at.
 */
#include "engine/tween/Sequence.h"

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenFixture {
  protected:
    // The callback holds its own copy of the name but reaches the log through the fixture, so it
    // must not be called once the fixture is gone.
    std::function<void()> Note(std::string event) {
        return [this, event] { log.push_back(event); };
    }
    std::vector<std::string> log;
};

// start, move and scale in parallel, a gap, an inserted callback inside the
// gap, then a last tween: 0.75 s in all.
SequencePtr BuildTimeline(Node* node, std::vector<std::string>& log) {
    // These callbacks keep a reference to the caller's log, which has to outlive the sequence. The
    // layout is scale 0 to 0.2 s, move 0 to 0.1 s beside it, gap to 0.5 s with the inserted
    // callback at 0.35 s, and fade 0.5 to 0.75 s.
    auto note = [&log](std::string event) { return [&log, event] { log.push_back(event); }; };
    SequencePtr seq = CreateSequence();
    seq->AppendCallback(note("start"))
        .Append(DoScale(node, 2, 0.2f)->OnComplete(note("scale")))
        .Join(DoLocalMove(node, {1, 0, 0}, 0.1f)->OnComplete(note("join")))
        .AppendInterval(0.3f)
        .AppendCallback(note("after interval"))
        .InsertCallback(0.35f, note("inserted"))
        .Append(DoFade(node, 0, 0.25f)->OnComplete(note("last")));
    seq->OnComplete(note("done"));
    return seq;
}

TEST_F(SequenceTest, StepsRunInTimeOrderWhetherSteppedFinelyOrInOneJump) {
    // A step of 10 s passes the whole timeline in one update, and the order must still be that of
    // the times: "join" at 0.1 s comes before "scale" at 0.2 s although the scale was added first.
    for (float step : {kFrame, 10.f}) {
        SCOPED_TRACE(step);
        ResetAll();
        log.clear();
        Node* node = MakeNode();
        SequencePtr seq = BuildTimeline(node, log);
        // The joined move runs beside the scale and adds nothing: 0.2 + 0.3 + 0.25 = 0.75.
        EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);
        while (seq->IsActive()) Frame(step);
        EXPECT_THAT(log, ElementsAre("start", "join", "scale", "inserted", "after interval", "last",
                                     "done"));
        EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(2, 2, 2)));
        EXPECT_FLOAT_EQ(node->GetColor().a, 0);
    }
}

TEST_F(SequenceTest, EachStepFiresWhenTheSequenceReachesItsTime) {
    Node* node = MakeNode();
    SequencePtr seq = BuildTimeline(node, log);
    std::vector<float> at;
    size_t seen = 0;
    while (seq->IsActive()) {
        Frame();
        // Entries logged in the same frame get the same time, that of the sequence after the
        // frame. "last" and "done" share 0.75 this way.
        for (; seen < log.size(); ++seen) at.push_back(seq->Elapsed());
    }
    const float expected[] = {0, 0.1f, 0.2f, 0.35f, 0.5f, 0.75f, 0.75f};
    // Stops the test on a wrong count, since the loop below indexes both arrays by the same
    // number.
    ASSERT_EQ(at.size(), std::size(expected));
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], expected[i] - 1e-5f) << log[i];
        // A step fires in the first frame that reaches its time, so it may be up to one frame
        // late: 0.1 s is passed on the seventh frame, at 0.109375 s.
        EXPECT_LE(at[i], expected[i] + kFrame) << log[i];
    }
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierStepsLeftTheTarget) {
    Node* node = MakeNode();
    SequencePtr seq = CreateSequence();
    // The second scale must read its start when its turn comes. Halfway through, it is then
    // between 1.5 and 1, at 1.25; had it read the scale of 1 when it was made, it would stay at 1
    // throughout.
    seq->Append(DoScale(node, 1.5f, 0.125f)->SetEase(Ease::Linear))
        .Append(DoScale(node, 1, 0.125f)->SetEase(Ease::Linear));
    Run(0.125f);
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1.5f, 1.5f, 1.5f)));
    Run(0.0625f);
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1.25f, 1.25f, 1.25f)));
    Run(0.0625f);
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1, 1, 1)));
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, AnEmptyOrInstantSequenceCompletesInItsFirstUpdate) {
    SequencePtr instant = CreateSequence();
    instant->AppendCallback(Note("callback")).OnComplete(Note("instant done"));
    CreateSequence()->OnComplete(Note("empty done"));
    // Building a sequence fires nothing, even when its length is zero; the first update runs the
    // callback and both completions, in the order the sequences were made.
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_THAT(log, ElementsAre("callback", "instant done", "empty done"));
    Frame();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Node* node = MakeNode();
    TweenPtr move = DoLocalMove(node, {4, 0, 0}, 1);
    SequencePtr seq = CreateSequence();
    seq->Append(move);
    seq->Pause();
    // Play on the nested tween has no effect while its sequence is paused, which the unchanged
    // position shows after a second of frames.
    move->Play();
    // Nor do its delay and loops change: the sequence laid it out when it was added.
    move->SetDelay(5)->SetLoops(3);
    EXPECT_DOUBLE_EQ(move->FullDuration(), 1);
    Run(1);
    EXPECT_EQ(node->LocalPosition(), Vec3());
    // The one active tween is the sequence; the move inside it is not counted separately.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);
    EXPECT_TRUE(move->IsNested());
    // A tween cannot be in two sequences, and a started sequence takes no more steps.
    SequencePtr other = CreateSequence();
    other->Append(move);
    // The refused move leaves the other sequence empty, hence the length of zero.
    EXPECT_FLOAT_EQ(other->Duration(), 0);
    seq->Play();
    Frame();
    // Ignored, because the frame before has started the sequence: its length stays 1 rather than
    // becoming 6.
    seq->AppendInterval(5);
    EXPECT_FLOAT_EQ(seq->Duration(), 1);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRemainingStepsInOrder) {
    Node* node = MakeNode();
    SequencePtr finished = BuildTimeline(node, log);
    // At 0.25 s the first three entries are logged and the callback at 0.35 s is next. Completing
    // from here must still go through the rest in time order and finish with "done"; a plain kill,
    // further down, drops the rest.
    Run(0.25f);
    finished->Kill(true);
    EXPECT_THAT(
        log, ElementsAre("start", "join", "scale", "inserted", "after interval", "last", "done"));
    EXPECT_FLOAT_EQ(node->GetColor().a, 0);

    log.clear();
    SequencePtr dropped = BuildTimeline(MakeNode(), log);
    Run(0.25f);
    dropped->Kill();
    Run(1);
    EXPECT_THAT(log, ElementsAre("start", "join", "scale"));
}

TEST_F(SequenceTest, ADestroyedTargetStopsItsStepButTheSequenceStillCompletes) {
    Node* card = MakeNode("Card");
    Node* other = MakeNode("Other");
    SequencePtr seq = CreateSequence();
    seq->Append(DoLocalMove(card, {8, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        .Join(DoLocalMove(other, {8, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("done"));
    Run(0.25f);
    // Unlike a tween on its own, which is killed when its target goes, the sequence keeps its time
    // and its other steps, and fires its own completion.
    card->Destroy();
    Vec3 left = card->LocalPosition();
    Run(1);
    EXPECT_EQ(card->LocalPosition(), left);
    EXPECT_THAT(other->LocalPosition(), Vec3Near(Vec3(8, 0, 0)));
    EXPECT_THAT(log, ElementsAre("callback", "done"));
}

TEST_F(SequenceTest, AStepKilledFromOutsideStopsWhileTheStepsAfterItPlayOn) {
    Node* first = MakeNode("First");
    Node* second = MakeNode("Second");
    TweenPtr killed = DoLocalMove(first, {8, 0, 0}, 0.5f)->SetEase(Ease::Linear);
    SequencePtr seq = CreateSequence();
    seq->AppendCallback(Note("start"))
        .Append(killed)
        .AppendCallback(Note("between"))
        .Append(DoLocalMove(second, {8, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        .OnComplete(Note("done"));
    Run(0.25f);
    // The killed step keeps its place in the timeline. The second move still begins at 0.5 s, so
    // at 0.75 s it is halfway, at 4; if the gap closed at the kill, it would already be at 8.
    killed->Kill();
    const Vec3 left = first->LocalPosition();
    Run(0.5f);
    EXPECT_THAT(second->LocalPosition(), Vec3Near(Vec3(4, 0, 0)));
    Run(0.5f);
    EXPECT_EQ(first->LocalPosition(), left);
    EXPECT_THAT(second->LocalPosition(), Vec3Near(Vec3(8, 0, 0)));
    EXPECT_THAT(log, ElementsAre("start", "between", "done"));
}

TEST_F(SequenceTest, RestartLoopsReplayEveryStepFromItsStart) {
    Node* node = MakeNode();
    SequencePtr seq = CreateSequence();
    seq->AppendCallback(Note("loop"))
        .Append(DoLocalMove(node, {4, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        .AppendInterval(0.5f);
    seq->SetLoops(3)->OnComplete(Note("done"));
    // One loop lasts 1 s, so 1.25 s is 0.25 s into the second loop. The move is halfway again, at
    // 2, which needs it to start from 0 and not from the 4 where the first loop left it.
    Run(1.25f);
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(2, 0, 0)));
    EXPECT_THAT(log, ElementsAre("loop", "loop"));
    Run(1.75f);
    EXPECT_THAT(log, ElementsAre("loop", "loop", "loop", "done"));
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(4, 0, 0)));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheStepsBackwardsAndFireCallbacksGoingForwards) {
    Node* node = MakeNode();
    SequencePtr seq = CreateSequence();
    seq->Append(DoScale(node, 1.5f, 0.25f)->SetEase(Ease::Linear))
        .AppendCallback(Note("peak"))
        .Append(DoLocalMove(node, {4, 0, 0}, 0.25f)->SetEase(Ease::Linear));
    // Each loop lasts 0.5 s with the callback in its middle. At 0.625 s the second loop has gone
    // back to 0.375 s, halfway through the move; at 0.875 s it is back at 0.125 s, halfway through
    // the scale. Loops two and four run backwards and stay silent, so four loops log "peak" twice.
    seq->SetLoops(4, LoopType::Yoyo);
    Run(0.625f);  // backwards, halfway through the move
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(2, 0, 0)));
    Run(0.25f);  // backwards, halfway through the scale
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1.25f, 1.25f, 1.25f)));
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(0, 0, 0)));
    Run(1.125f);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_THAT(log, ElementsAre("peak", "peak"));
    EXPECT_THAT(node->LocalScale(), Vec3Near(Vec3(1, 1, 1)));
    EXPECT_THAT(node->LocalPosition(), Vec3Near(Vec3(0, 0, 0)));
}

TEST_F(SequenceTest, AnEndlessPulseKeepsLoopingUntilPaused) {
    Node* button = MakeNode();
    SequencePtr pulse = CreateSequence();
    pulse->Append(DoScale(button, 1.2f, 0.125f))
        .Append(DoScale(button, 1, 0.25f))
        .AppendInterval(0.625f)
        .AppendCallback(Note("beat"));
    pulse->SetLoops(-1);
    // Each beat takes 1 s, so this stops 0.0625 s into the fourth swell. The pause catches the
    // button while it is growing, and the scale set by hand afterwards must hold.
    Run(3.0625f);
    EXPECT_THAT(log, ElementsAre("beat", "beat", "beat"));
    EXPECT_TRUE(TweenManager::Get().IsAnimating());
    pulse->Pause();
    button->SetLocalScale(1);
    Run(2);
    EXPECT_EQ(button->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(TweenManager::Get().IsAnimating());
}

// The board's animation queue: sequences play strictly one after another, and
// the turn ends when the last one completes.
class AnimationQueue {
  public:
    // The sequence is paused at once, because a new one would otherwise start with the next update
    // whether or not its turn had come. The playing sequence stays at the front until it
    // completes, so a size of one means that nothing else is under way. The completion callback
    // holds a pointer to the queue, which has to outlive its sequences.
    void Play(SequencePtr seq) {
        seq->Pause();
        _queue.push_back(seq);
        if (_queue.size() == 1) seq->Play();
        seq->OnComplete([this] { OnAnimationComplete(); });
        busy = true;
    }
    bool busy = false;

  private:
    // The finished sequence is removed first, so that the front is the next one to play. Anything
    // queued by a callback during the finished sequence is already in line, and busy stays true
    // for it.
    void OnAnimationComplete() {
        _queue.pop_front();
        if (!_queue.empty())
            _queue.front()->Play();
        else
            busy = false;
    }
    std::deque<SequencePtr> _queue;
};

TEST_F(SequenceTest, QueuedSequencesPlayOneAfterAnotherAndCallbacksMayQueueMore) {
    AnimationQueue queue;
    Node* card = MakeNode();
    auto strike = [&](std::string name) {
        SequencePtr seq = CreateSequence();
        seq->AppendCallback(Note(name + " begins"))
            .Append(DoLocalMove(card, {1, 0, 0}, 0.125f))
            .AppendCallback(Note(name + " ends"));
        return seq;
    };
    SequencePtr first = strike("first");
    // This runs while the first sequence is still at the front of the queue, so the follow-up
    // lines up behind the second instead of starting at once.
    first->AppendCallback([&] { queue.Play(strike("follow-up")); });
    queue.Play(first);
    queue.Play(strike("second"));
    Run(0.125f);
    EXPECT_THAT(log, ElementsAre("first begins", "first ends"));
    Frame();  // the second begins only with the update after the first completed
    EXPECT_THAT(log, ElementsAre("first begins", "first ends", "second begins"));
    EXPECT_TRUE(queue.busy);
    Run(1);
    EXPECT_THAT(log, ElementsAre("first begins", "first ends", "second begins", "second ends",
                                 "follow-up begins", "follow-up ends"));
    EXPECT_FALSE(queue.busy);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

// While the sequence plays on, a step that has ended holds its end: a value
// set from outside in the meantime is set back on the next frame.
TEST_F(SequenceTest, AnEndedStepSetsItsEndAgainUntilTheSequenceEnds) {
    // One kind of step: how to make it, how to change the value it has set, and how to tell that
    // its end is in place. The ends are compared exactly.
    struct Case {
        const char* step;
        std::function<TweenPtr(Node*)> make;
        std::function<void(Node*)> disturb;
        std::function<bool(Node*)> atEnd;
    };
    const Case cases[] = {
        {"scale", [](Node* n) { return DoScale(n, 2, 0.1f); }, [](Node* n) { n->SetLocalScale(5); },
         [](Node* n) { return n->LocalScale().x == 2; }},
        {"colour",
         [](Node* n) {
             return DoColor(n, {0, 0, 1, 1}, 0.1f);
         },
         [](Node* n) { n->SetColor(Color::White()); },
         [](Node* n) {
             return n->GetColor() == Color{0, 0, 1, 1};
         }},
        {"fade", [](Node* n) { return DoFade(n, 0.5f, 0.1f); },
         [](Node* n) {
             n->SetColor({1, 1, 1, 1});
         },
         [](Node* n) { return n->GetColor().a == 0.5f; }},
        {"height", [](Node* n) { return DoLocalMoveY(n, 3, 0.1f); },
         [](Node* n) {
             n->SetLocalPosition({0, -1, 0});
         },
         [](Node* n) { return n->LocalPosition().y == 3; }},
        {"world move",
         [](Node* n) {
             return DoMove(n, {0, 3, 0}, 0.1f);
         },
         [](Node* n) {
             n->SetLocalPosition({0, -1, 0});
         },
         [](Node* n) { return n->WorldPosition().y == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ResetAll();
        Node* node = MakeNode();
        Node* other = MakeNode();
        SequencePtr seq = CreateSequence();
        // The second step keeps the sequence going until 1.1 s, long after the first has ended at
        // 0.1 s.
        seq->Append(c.make(node)).Append(DoLocalMove(other, {8, 0, 0}, 1));
        Run(0.5f);
        EXPECT_TRUE(c.atEnd(node));
        c.disturb(node);
        Frame();
        EXPECT_TRUE(c.atEnd(node));
        EXPECT_TRUE(seq->IsActive());
    }
}

TEST_F(SequenceTest, AStepCallbackThatReplacesItselfFiresTheNewOneOnLaterLoops) {
    Node* node = MakeNode();
    TweenPtr step = DoScale(node, 2, 0.25f);
    // A raw pointer, so that the callback stored in the tween does not hold a TweenPtr to that
    // same tween.
    Tween* self = step.get();
    step->OnComplete([this, self] {
        log.push_back("first");
        // Replaces the callback while it is running. The new one must wait for the next loop:
        // "first" is logged once, then "again" in loops two and three.
        self->OnComplete(Note("again"));
    });
    SequencePtr seq = CreateSequence();
    seq->Append(step).AppendCallback(Note("loop end"));
    seq->SetLoops(3);
    Run(1);
    EXPECT_THAT(log, ElementsAre("first", "loop end", "again", "loop end", "again", "loop end"));
}

// 0.5 + 0.2 rounds to a float a hair below the second step's end.
TEST_F(SequenceTest, TheLastStepCompletesEvenWhenRoundingEndsTheSequenceEarly) {
    Node* node = MakeNode();
    SequencePtr seq = CreateSequence();
    // When the rounded total runs out, the second step still has to be taken to its full end;
    // otherwise "last" would be missing from the log and the scale would stop short of 3.
    seq->Append(DoScale(node, 2, 0.5f)).Append(DoScale(node, 3, 0.2f)->OnComplete(Note("last")));
    seq->OnComplete(Note("done"));
    Run(1);
    EXPECT_THAT(log, ElementsAre("last", "done"));
    EXPECT_FLOAT_EQ(node->LocalScale().x, 3);
}

}  // namespace
}  // namespace engine
