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

bool EntityEffect::CanSkipFrame(double, long long, float dt) const {
    return !_remaining || *_remaining - dt > 0;
}

void EntityEffect::SkipFrame(float dt) {
    if (_remaining) *_remaining -= dt;
}

void EntityEffect::DelayDestroy() {
    _remaining.reset();
    if (!_handle) return;
    auto handle = std::move(*_handle);
    _handle.reset();
    handle.Restore();
}

}  // namespace tarnel
