#include "engine/services/FrameTimer.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times summed in float land a hair short of round numbers.
constexpr double kTolerance = 1e-5;
}  // namespace

FrameTimer::FrameTimer(float delay, float interval, bool repeat)
    : _delay(delay), _interval(std::max(0.f, interval)), _repeat(repeat), _nextFire(delay) {}

FrameTimer FrameTimer::CreateOnceTimer(float delay) {
    return FrameTimer(delay, 0, false);
}

FrameTimer FrameTimer::CreateRepeatTimer(float delay, float interval) {
    return FrameTimer(delay, interval, true);
}

bool FrameTimer::Update(float dt) {
    if (_over) return false;
    if (_started)
        _elapsed += dt;
    else
        _started = true;
    if (_elapsed + kTolerance < _nextFire) return false;
    if (!_repeat) {
        _over = true;
        return true;
    }
    _nextFire += _interval;
    // After a long frame, skip the missed firings instead of bursting.
    if (_nextFire + kTolerance <= _elapsed) _nextFire = _elapsed + _interval;
    return true;
}

double FrameTimer::Remaining() const {
    return _over ? 0 : std::max(0.0, _nextFire - kTolerance - _elapsed);
}

void FrameTimer::Reset() {
    _elapsed = 0;
    _started = false;
    _nextFire = _delay;
    _over = false;
}

}  // namespace engine
