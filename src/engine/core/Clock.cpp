#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}

double RealClock::BeginFrame() {
    auto now = std::chrono::steady_clock::now();
    // A long stall (a dragged window, a debugger) must not become one huge step.
    _delta = std::min(std::chrono::duration<double>(now - _last).count(), 0.25);
    _time = std::chrono::duration<double>(now - _start).count();
    _last = now;
    _frames = std::max(_frames + 1, static_cast<long long>(_time * kFrameRate));
    return _delta;
}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double ManualClock::BeginFrame() {
    _delta = _step;
    _time += _step;
    ++_frames;
    return _delta;
}

}  // namespace engine
