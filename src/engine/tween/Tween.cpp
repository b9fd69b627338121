#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A sequence lays out its steps by their timing when they are added.
bool TimingFixed(bool nested) {
    if (nested)
        Log::Warning("Tween: the delay and loops of a tween in a sequence are fixed; ignored");
    return nested;
}

}  // namespace

Tween::Tween(float duration) : _duration(std::max(0.f, duration)) {
    CountFullDuration();
    ++Node::s_looseTweens;
}

Tween::~Tween() {
    // What DrawsOnly(nullptr) would leave, without a handle to swap in.
    if (_loose)
        --Node::s_looseTweens;
    else if (Node* drawn = _draws.Get())
        --drawn->_drawingTweens;
    if (_readsAbove) --Node::s_aboveReaders;
}

void Tween::DrawsOnly(Node* node, bool readsAbove) {
    if (std::exchange(_loose, false))
        --Node::s_looseTweens;
    else if (Node* drawn = _draws.Get())
        --drawn->_drawingTweens;
    if (std::exchange(_readsAbove, false)) --Node::s_aboveReaders;
    _draws = NodeHandle(node);
    // A node already destroyed is never met again: it needs no count.
    if (Node* drawn = _draws.Get()) {
        ++drawn->_drawingTweens;
        if (readsAbove) {
            _readsAbove = true;
            ++Node::s_aboveReaders;
        }
    }
}

bool Tween::MayDrawFor(const Reads& reads) const {
    if (_loose) return true;
    const Node* node = _draws.Get();
    return node && reads.Include(*node);
}

void Tween::CountFullDuration() {
    const int loops = EffectiveLoops();
    _fullDuration = loops < 0 ? std::numeric_limits<double>::infinity()
                              : _delay + static_cast<double>(_duration) * loops;
}

TweenPtr Tween::SetDelay(float seconds) {
    if (TimingFixed(_nested)) return shared_from_this();
    _delay = std::max(0.f, seconds);
    CountFullDuration();
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (TimingFixed(_nested)) return shared_from_this();
    SetLoopCount(loops < 0 ? -1 : std::max(1, loops));
    _loopType = type;
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    ++_callbackSets;
    return shared_from_this();
}

TweenPtr Tween::SetDecoration() {
    _decoration = true;
    return shared_from_this();
}

void Tween::Play() {
    if (_nested) return;
    if (!_playing) TweenManager::Get().Resume(*this);
    _playing = true;
}

void Tween::Pause() {
    DrawIfBehind();
    if (_nested) return;
    TweenManager::Get().Hold(*this);
    _playing = false;
}

void Tween::Kill(bool complete) {
    DrawIfBehind();
    if (complete) Complete();
    TweenManager::Get().Stop(*this);
    _killed = true;
    _playing = false;
}

void Tween::DrawIfBehind() {
    // Stopped, a tween left behind its time shows what frame by frame it drew last.
    if (!_nested && _playing && TweenManager::Get().IsBehind(*this))
        TweenManager::Get().DrawBehind();
}

void Tween::Complete() {
    if (_nested || !IsActive()) return;
    TweenManager::Get().Stop(*this);
    // An endless tween becomes one that ends with its current loop.
    if (EffectiveLoops() < 0) SetLoopCount(static_cast<int>(At(_position).loop + 1));
    SeekTo(FullDuration());
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, TweenManager::Get().PositionOf(*this) - _delay));
}

void Tween::Advance(float dt) {
    if (!IsPlaying()) return;
    if (TargetLost()) {
        Kill();
        return;
    }
    SeekTo(_position + dt);
}

double Tween::NextEventPosition(double position) const {
    return position < _delay ? _delay : FullDuration();
}

void Tween::SeekTo(double position) {
    double end = FullDuration();
    _position = std::clamp(position, 0.0, end);
    _drawnAt = _position;
    _touched = true;
    _nextEvent = -1;
    Render(_position);
    if (_killed) return;  // a callback fired while drawing killed this tween
    if (_position >= end) {
        if (!_complete) Finish();
    } else {
        // Inside a sequence that plays backwards the end can be passed again later.
        _complete = false;
    }
}

void Tween::Rewind() {
    if (!_touched) return;
    OnRewind();
    _nextEvent = -1;
    _position = 0;
    _touched = false;
    _complete = false;
}

void Tween::Finish() {
    _complete = true;
    _playing = false;
    if (!_onComplete) return;
    // Held aside while it runs, since it may replace itself; put back unless it
    // did, as a looping sequence fires it again.
    const unsigned sets = _callbackSets;
    std::function<void()> fn = std::move(_onComplete);
    _onComplete = nullptr;
    Call(fn);
    if (_callbackSets == sets) _onComplete = std::move(fn);
}

void Tween::Call(const std::function<void()>& fn) {
    ++s_callbacksRun;
    // A callback is the game's code, not a drawing: it meets up-to-date values.
    struct Calling {
        bool drawing = std::exchange(s_drawing, false);
        ~Calling() { s_drawing = drawing; }
    } calling;
    fn();
}

}  // namespace engine
