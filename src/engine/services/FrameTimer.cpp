#include "engine/services/FrameTimer.h"

namespace engine {

bool FrameTimer::Update(float dt) {
    if (_fired && !_repeat) return false;
    _elapsed += dt;
    const float due = _fired ? _interval : _delay;
    if (_elapsed < due) return false;
    _elapsed -= due;
    _fired = true;
    return true;
}

void FrameTimer::Reset() {
    _elapsed = 0;
    _fired = false;
}

}  // namespace engine
