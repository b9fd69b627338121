#pragma once
// A tween animates something over frame time, driven only by
// TweenManager::Update. Tweens are made by the factories in Tweens.h, held as
// TweenPtr, and start playing with the manager's next update unless paused
// first. The manager keeps a tween until it completes or is killed; a tween
// appended to a Sequence belongs to that sequence from then on and is driven
// only by it (Play, Pause and Complete no longer apply to it, and its delay
// and loops are fixed).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings return the tween itself so they chain: DoMove(...)->SetEase(...)->OnComplete(...).
    TweenPtr SetDelay(float seconds);
    TweenPtr SetEase(Ease ease);
    // `loops` -1 repeats forever. A tween without duration plays once.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Replaces any earlier completion callback.
    TweenPtr OnComplete(std::function<void()> fn);
    // Marks a decorative loop (endless ones are by default): it may run at a
    // lower frame rate and waits while the window is hidden or unfocused.
    TweenPtr SetDecoration();

    void Play();
    void Pause();
    // Stops for good; with `complete` it first jumps to the end, firing the callbacks.
    void Kill(bool complete = false);
    // Jumps to the end and fires the callbacks; an endless tween ends its current loop.
    void Complete();

    bool IsPlaying() const { return _playing && IsActive(); }
    bool IsActive() const { return !_killed && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _nested; }

    // One loop, without the delay.
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Time played past the delay, over all loops so far.
    float Elapsed() const;
    // Delay plus all loops; infinite for an endless tween.
    double FullDuration() const { return _fullDuration; }
    Ease GetEase() const { return _ease; }
    LoopType GetLoopType() const { return _loopType; }
    // The node the tween animates, or null (a dead target also gives null).
    virtual Node* Target() const { return nullptr; }
    // Completion callbacks run so far, by every tween: a frame that ran none
    // ran no game code from its tweens.
    static unsigned long long CallbacksRun() { return s_callbacksRun; }
    // True when drawing it, its events included, runs no game code and only
    // sets values of its target: no completion callback, no steps, no
    // function of the game's.
    bool IsSilent() const { return !HasCallback() && SetsOnlyValues(); }

  protected:
    struct LoopPoint {
        long long loop;
        double time;    // into the loop, 0..Duration()
        bool backward;  // an odd Yoyo loop
    };
    // Where `position` (delay included, not below the delay) falls among the loops.
    LoopPoint At(double position) const;
    bool IsBackward(long long loop) const { return _loopType == LoopType::Yoyo && loop % 2 == 1; }
    void SetDuration(float duration) {
        _duration = duration;
        CountFullDuration();
    }
    // Declares that drawing the tween sets and reads local values of `node`
    // alone, or of no node with null; until then it may touch any node. With
    // `readsAbove` it also reads the values of the node's ancestors, as a
    // world value does. Code meeting a node no live tween may draw need not
    // wait for the tweens left behind (Node::SetTweensBehind).
    void DrawsOnly(Node* node, bool readsAbove = false);
    // True when a live tween other than this one may draw what this one
    // reads: taking start values then waits for the tweens left behind.
    bool OthersMayDraw() const {
        const Node* node = _draws.Get();
        if (Node::s_looseTweens > 0 || (node && node->_drawingTweens > 1)) return true;
        if (_readsAbove && node)
            for (const Node* above = node->_parent; above; above = above->_parent)
                if (above->_drawingTweens > 0) return true;
        return false;
    }
    // What a tween may read as it starts: any node, or its node and perhaps
    // that node's ancestors. Found once for a look over every tween left behind.
    struct Reads {
        bool any;
        const Node* node;
        bool above;
        bool Include(const Node& n) const {
            if (any || node == &n) return true;
            if (above && node)
                for (const Node* a = node->Parent(); a; a = a->Parent())
                    if (a == &n) return true;
            return false;
        }
    };
    Reads StartReads() const { return {_loose, _draws.Get(), _readsAbove}; }
    // True when drawing this tween may set what `reads` holds.
    virtual bool MayDrawFor(const Reads& reads) const;
    // Draws the tween at `position` on its own timeline, delay included.
    virtual void Render(double position) = 0;
    // Returns to the state before the first render, undoing what was drawn.
    virtual void OnRewind() {}
    // A stand-alone tween whose target is gone is killed without its callback.
    virtual bool TargetLost() const { return false; }
    // The next position past `position` at which drawing does more than set
    // values that depend on the position alone: the delay's end (start values
    // are taken) and the end (callbacks). Frames before it may be skipped
    // headless, and drawing at it gives what frame by frame would have.
    virtual double NextEventPosition(double position) const;
    bool HasCallback() const { return static_cast<bool>(_onComplete); }
    // A tween made of steps, whose own steps may call back.
    virtual bool HasSteps() const { return false; }
    // True when drawing sets values of the target and does nothing else.
    virtual bool SetsOnlyValues() const { return false; }
    // True when drawing the tween at its end again, having drawn it there
    // last, would change nothing: what it set there still stands.
    virtual bool EndStands() const { return false; }
    // Asked of every playing tween in every walk while decoration waits (headless too).
    bool IsDecoration() const {
        return _decoration || _fullDuration == std::numeric_limits<double>::infinity();
    }

  private:
    friend class Sequence;
    friend class TweenManager;

    void Advance(float dt);
    void SeekTo(double position);
    void Rewind();
    void Finish();
    // Runs a callback of the game's, counted in CallbacksRun.
    static void Call(const std::function<void()>& fn);
    // Before a pause or a kill: the tweens left behind their time are drawn.
    void DrawIfBehind();
    int EffectiveLoops() const { return _duration > 0 ? _loops : 1; }
    // Kept in _fullDuration: the hot loops ask for it of every step on every frame.
    void CountFullDuration();
    void SetLoopCount(int loops) {
        _loops = loops;
        CountFullDuration();
    }

    float _duration;
    float _delay = 0;
    int _loops = 1;
    double _fullDuration = 0;  // delay plus all loops, as FullDuration gives it
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    std::function<void()> _onComplete;
    unsigned _callbackSets = 0;  // OnComplete calls, to tell a callback that replaced itself
    double _position = 0;
    bool _playing = true;
    bool _killed = false;
    bool _complete = false;
    bool _nested = false;
    bool _touched = false;  // rendered since creation or the last rewind
    bool _decoration = false;
    // NextEventPosition as found since the last drawing; skipped frames only
    // move the position towards it, so it holds until the tween draws again.
    mutable double _nextEvent = -1;
    // The manager's bookkeeping of a stand-alone tween that plays on without
    // drawing: frames since `_clockedAt` are summed into the position only
    // when it is read or the tween is due.
    unsigned long long _order = 0;  // creation order among the manager's tweens
    long long _clockedAt = -1;      // the manager's frame the position stands at; -1 off the clock
    long long _dueFrame = -1;       // the frame it is next looked at; -1 when not indexed
    bool _dueGuessed = false;       // _dueFrame is only a lower bound: far from its event
    bool _listed = false;           // waits to join the clock and the index at the next look
    long long _heldAt = -1;         // the frame of the update during which a pause took it off
    double _drawnAt = 0;            // the position drawn last
    bool _loose = true;             // may draw any node (not yet DrawsOnly)
    NodeHandle _draws;              // else the node it may draw, if any
    bool _readsAbove = false;       // and reads that node's ancestors
    // True while the manager draws a tween, outside its callbacks: a tween's
    // own reads and writes do not bring the others up (see Node::SetTweensBehind).
    static inline bool s_drawing = false;
    static inline unsigned long long s_callbacksRun = 0;
};

// Inline: every drawing of a tween or a sequence asks it.
inline Tween::LoopPoint Tween::At(double position) const {
    double t = std::max(0.0, position - _delay);
    if (_duration <= 0) return {0, 0, false};
    int loops = EffectiveLoops();
    long long loop;
    double time;
    if (loops > 0 && t >= static_cast<double>(_duration) * loops) {
        // The very end belongs to the last loop, not to the start of another.
        loop = loops - 1;
        time = _duration;
    } else if (t < _duration) {
        // Within the first loop, where most tweens spend their lives.
        loop = 0;
        time = t;
    } else {
        loop = static_cast<long long>(std::floor(t / _duration));
        time = t - static_cast<double>(loop) * _duration;
    }
    return {loop, time, IsBackward(loop)};
}

}  // namespace engine
