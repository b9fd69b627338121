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

void EntityEffect::DelayDestroy() {
    _remaining.reset();
    if (!_handle) return;
    auto handle = std::move(*_handle);
    _handle.reset();
    handle.Restore();
}

}  // namespace tarnel
