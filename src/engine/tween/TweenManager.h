#pragma once
// Owns and advances every stand-alone tween. Update advances each tween that
// was playing when the update began, once; tweens created or played during an
// update (from a completion callback, say) begin with the next one, so
// callbacks may create, play, pause or kill tweens freely.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Node;

class TweenManager {
  public:
    // Inline: the frame loop asks for it several times a frame, skipped ones included.
    static TweenManager& Get() {
        static TweenManager instance;
        return instance;
    }

    // Makes a tween and keeps it; it plays from the next update.
    template <typename T, typename... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        auto tween = std::make_shared<T>(std::forward<Args>(args)...);
        _tweens.push_back(tween);
        tween->_order = ++_created;
        List(*tween);
        return tween;
    }

    // With `dueOnly` (headless, a frame that draws nothing) only the tweens
    // that reach an event draw; the others move their time on as in
    // SkipFrames, and draw when they next do or when code meets what they animate.
    void Update(float dt, bool dueOnly = false);
    // Headless fast-forward: how many frames of `dt` in a row, at most `max`,
    // reach no tween's next event (a first drawing, a step, a loop's end, the
    // end), and how many reach none but events of silent tweens; SkipFrames
    // then moves every playing tween's time on by `quiet` frames without
    // drawing it. A frame with silent events is passed by Update(dt, true).
    struct Quiet {
        int quiet;  // before any event
        int loud;   // before an event of a tween that is not silent
    };
    Quiet SkippableFrames(float dt, int max);
    void SkipFrames(float dt, int frames);
    // Draws every playing tween that frames skipped or run for others' events
    // left behind its time, where its time stands: before a picture, and
    // whenever code reads or writes what tweens animate (Node::SetTweensBehind).
    // Those frames reached no event of theirs, so nothing fires.
    void DrawPlaying();
    // The same when any was left behind: a tween about to take its start
    // values reads them as frame by frame it would have, after the others drew.
    void DrawBehind();
    // The same when one left behind may draw what `reader` reads as it starts.
    void DrawBehind(const Tween& reader);
    // Decorative loops wait while the window is hidden or unfocused.
    void SetDecorationPaused(bool paused);
    // True while a tween other than a decorative loop is playing.
    bool IsAnimatingToAnEnd() const;

    // Stand-alone tweens not yet completed or killed, paused ones included.
    size_t ActiveCount() const;
    // True while any tween is playing: the frame loop may sleep otherwise.
    bool IsAnimating() const;

    void KillAll(bool complete = false);
    // Kills the stand-alone tweens that animate `node`; sequences go on.
    void KillTweensOf(Node* node, bool complete = false);
    // Drops every tween without callbacks; used between tests and at exit.
    void Reset();

  private:
    friend class Tween;

    // Playing tweens that draw nothing stand on a clock of the manager's own:
    // each keeps the frame its position stands at, and the frames since are
    // summed one by one, as frame by frame sums them, only when it is read,
    // drawn or due. An index by the frame each is due next spares the
    // updates and the looks ahead a visit to any other.
    struct Due {
        long long frame;
        unsigned long long order;
        Tween* tween;
        bool operator<(const Due& o) const {
            return frame != o.frame ? frame < o.frame : order < o.order;
        }
    };
    // Frames before a tween's next event from where its position stands.
    struct Ahead {
        long long frames;
        bool guessed;  // a lower bound, far from the event
    };

    // Frames of the clock not yet summed into `tween`'s position. During an
    // update the tweens before the one drawing have had this frame already.
    long long PendingFrames(const Tween& tween) const {
        if (tween._clockedAt < 0) return 0;
        return _frame + (tween._order < _reached ? 1 : 0) - tween._clockedAt;
    }
    bool IsBehind(const Tween& tween) const {
        return PendingFrames(tween) > 0 || tween._position != tween._drawnAt;
    }
    // Where `tween` stands with its pending frames summed.
    double PositionOf(const Tween& tween) const;
    // Sums `tween`'s pending frames into its position. Inline: each drawing asks every tween.
    void Sync(Tween& tween) {
        if (tween._clockedAt >= 0 && (tween._nested || PendingFrames(tween) > 0)) SumPending(tween);
    }
    void SumPending(Tween& tween);
    void Clock(Tween& tween, long long frame);
    // Takes `tween` off the clock, its pending frames summed. Inline, as
    // Unindex and List: every tween passes them several times, mostly to no effect.
    void Unclock(Tween& tween) {
        Sync(tween);
        Unindex(tween);
        if (tween._clockedAt < 0) return;
        tween._clockedAt = -1;
        --_clocked;
    }
    // The same for a tween killed or completed, which the next sweep drops.
    void Stop(Tween& tween) {
        Unclock(tween);
        _sweep = true;
    }
    void Index(Tween& tween, long long far = kFar);
    void Unindex(Tween& tween) {
        if (tween._dueFrame >= 0) DropFromIndex(tween);
    }
    void DropFromIndex(Tween& tween);
    // Created or played: joins the clock and the index at the next look.
    void List(Tween& tween) {
        if (!std::exchange(tween._listed, true)) _listed.push_back(&tween);
    }
    // Paused, and played again: during an update, a tween after the one
    // drawing that was paused and played again by its callback still has this frame.
    void Hold(Tween& tween);
    void Resume(Tween& tween);
    // Drops what the manager keeps of a tween it is about to let go.
    void Forget(Tween& tween);
    // Brings the listed tweens onto the clock and into the index (those not yet
    // drawn stay listed, due at once) and makes those whose target is gone due now.
    // Inline: every update and look ahead begins with it, and most find nothing new.
    void Look() {
        if (!_listed.empty()) TakeListed();
        if (Node::TreeVersion() == _treeLookedAt) return;
        _treeLookedAt = Node::TreeVersion();
        if (LostCount() != _lostLookedAt) FindLost();
    }
    // Moves when a tween may have lost its target (a handle turned empty) or
    // one that lost it joined the index: while it stands, a look for lost
    // tweens finds what the last look found, and need not be made.
    unsigned long long LostCount() const { return Node::HandlesEmptied() + _lostIndexed; }
    void TakeListed();
    void FindLost();
    void UseStep(float dt);
    Ahead FramesBefore(const Tween& tween, long long far) const;
    // Takes the tweens whose target went while game code ran after the one drawing.
    void TakeLost(std::vector<Tween*>& work, size_t next);
    void RunWork(std::vector<Tween*>& work, bool dueOnly, float dt);
    void MarkBehind();
    void Sweep();
    static void BringUp();
    // A copy: killing with `complete` runs callbacks that may add tweens.
    std::vector<TweenPtr> Owned() const;

    bool Advances(const Tween& tween) const {
        return !tween.IsNested() && tween.IsPlaying() &&
               !(_decorationPaused && tween.IsDecoration());
    }
    bool Advances(const TweenPtr& tween) const { return Advances(*tween); }

    // Frames counted exactly before a tween's event; farther, a lower bound is kept.
    static constexpr long long kFar = 64;
    static constexpr long long kNever = 1LL << 60;

    std::vector<TweenPtr> _tweens;
    std::vector<Due> _due;            // the clocked tweens with a known next frame, soonest first
    std::vector<Tween*> _listed;      // for the next look, and the tweens not yet drawn
    std::vector<Tween*> _work;        // Update's list, kept for its room
    long long _frame = 0;             // frames the clock has run
    float _step = 0;                  // the frame length of the clock's pending frames
    size_t _clocked = 0;              // tweens on the clock
    unsigned long long _created = 0;  // tweens made, for their order
    unsigned long long _reached = 0;  // during an update: tweens ordered before it had the frame
    unsigned long long _treeLookedAt = ~0ull;  // the tree version when targets were last asked
    unsigned long long _lostLookedAt = ~0ull;  // and LostCount then
    unsigned long long _lostIndexed = 0;       // tweens indexed with their target gone
    bool _sweep = false;                       // a tween may have ended since the last sweep
    bool _behind = false;                      // a tween was left behind since DrawPlaying
    bool _decorationPaused = false;
};

}  // namespace engine
