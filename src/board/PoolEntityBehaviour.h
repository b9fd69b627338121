#pragma once
// Base of every pooled object: it keeps the spawn handle it came with, so it
// can give itself back to its pool (or be destroyed when it has none).
#include <optional>

#include "engine/scene/Component.h"
#include "engine/services/ObjectPool.h"

namespace tarnel {

class PoolEntityBehaviour : public engine::Component {
  public:
    void InitEntity(engine::SpawnHandle handle) { _handle = std::move(handle); }
    void Restore();

  protected:
    std::optional<engine::SpawnHandle> _handle;
};

}  // namespace tarnel
