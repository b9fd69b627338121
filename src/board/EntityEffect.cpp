/*
 * Counts a spawned effect's life down and hands it back to its pool at zero; with no countdown
 * running, no update is due.
 */
#include "board/EntityEffect.h"

namespace tarnel {

void EntityEffect::InitEntity(engine::SpawnHandle handle) {
    PoolEntityBehaviour::InitEntity(std::move(handle));
    _remaining = DelayDestroyTime;
}

void EntityEffect::Update(float dt) {
    if (!_remaining) return;
    *_remaining -= dt;
    if (*_remaining <= 0) DelayDestroy();
}

engine::Due EntityEffect::NextUpdate() const {
    return _remaining ? engine::Due::Now() : engine::Due::Never();
}

int EntityEffect::SkippableFrames(engine::FramesAhead, float dt, int max) const {
    if (!_remaining) return max;
    // The same sums Update makes.
    float remaining = *_remaining;
    int frames = 0;
    // Stops short of the frame that ends the life: 0.45 left at 0.1 a frame skips 4.
    for (; frames < max && remaining - dt > 0; ++frames) remaining -= dt;
    return frames;
}

void EntityEffect::SkipFrames(float dt, int frames) {
    if (!_remaining) return;
    for (int i = 0; i < frames; ++i) *_remaining -= dt;
}

void EntityEffect::DelayDestroy() {
    _remaining.reset();
    if (!_handle) return;
    // Emptied before Restore, so a repeated call finds no handle and returns.
    auto handle = std::move(*_handle);
    _handle.reset();
    handle.Restore();
}

}  // namespace tarnel
