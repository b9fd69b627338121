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
    Quiet SkippableFrames(float dt, int max) const;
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
    void SetDecorationPaused(bool paused) { _decorationPaused = paused; }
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
    // Moves `tween`'s time on by `frames` frames without drawing it.
    void LeaveBehind(Tween& tween, float dt, int frames = 1);
    static void BringUp();
    // How many frames of `dt`, at most `max`, `tween` plays before one takes
    // it to its next event. Asked of every playing tween in every headless
    // frame, so inline.
    static int FramesBeforeEvent(const Tween& tween, float dt, int max) {
        if (!tween._touched || tween.TargetLost()) return 0;
        if (tween._nextEvent < 0) {
            tween._nextEvent = tween.NextEventPosition(tween._position);
            tween._quietFrames = -1;
        }
        if (tween._quietFrames < 0 || tween._quietDt != dt ||
            (tween._quietCut && tween._quietFrames < max))
            CountQuietFrames(tween, dt, max);
        return std::min(tween._quietFrames, max);
    }
    // Counts, at most `max`, the frames of `dt` before `tween`'s next event.
    static void CountQuietFrames(const Tween& tween, float dt, int max);
    // A copy: killing with `complete` runs callbacks that may add tweens.
    std::vector<TweenPtr> Owned() const;

    bool Advances(const TweenPtr& tween) const {
        return !tween->IsNested() && tween->IsPlaying() &&
               !(_decorationPaused && tween->IsDecoration());
    }

    std::vector<TweenPtr> _tweens;
    std::vector<Tween*> _playing;  // Update's list, kept for its room
    bool _behind = false;          // a tween was left behind since DrawPlaying
    bool _decorationPaused = false;
};

}  // namespace engine
