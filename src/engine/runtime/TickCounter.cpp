/*
 * Counts engine frames from the first tick, or calls when no engine runs. Only Every moves the
 * count on; the const queries look ahead from its last tick, and before the first one they answer
 * that a tick is due.
 */
#include "engine/runtime/TickCounter.h"

#include "engine/runtime/Engine.h"

namespace engine {

long long TickCounter::Index() {
    Engine* engine = Engine::Current();
    if (!engine) return _calls++;
    if (!_firstFrame) _firstFrame = engine->FrameCount();
    return engine->FrameCount() - *_firstFrame;
}

bool TickCounter::Every(long long period) {
    const long long index = Index();
    Engine* engine = Engine::Current();
    const bool jumps = engine && engine->GetClock().FramesFollowTime();
    // Frames can jump past a multiple: with period 10, going from index 8 to 13 raises the
    // quotient from 0 to 1, so this is due.
    const bool due =
        _lastIndex < 0 || index % period == 0 || (jumps && index / period > _lastIndex / period);
    _lastIndex = index;
    return due;
}

bool TickCounter::IsTick(long long frame, long long period) const {
    return !_firstFrame || _lastIndex < 0 || (frame - *_firstFrame) % period == 0;
}

long long TickCounter::FramesBeforeTick(long long frame, long long period) const {
    if (!_firstFrame || _lastIndex < 0) return 0;
    const long long off = (frame - *_firstFrame) % period;
    return off < 0 ? -off : (off == 0 ? 0 : period - off);
}

Due TickCounter::NextEvery(long long period) const {
    if (!Engine::Current() || !_firstFrame || _lastIndex < 0) return Due::Now();
    // With period 10 and last index 13, this is 20 frames after the first.
    return Due::AtFrame(*_firstFrame + (_lastIndex / period + 1) * period);
}

}  // namespace engine
