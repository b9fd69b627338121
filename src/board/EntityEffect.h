#pragma once
// A pooled effect that gives itself back to its pool a fixed time after it
// was spawned.
#include <optional>

#include "board/PoolEntityBehaviour.h"

namespace tarnel {

class EntityEffect : public PoolEntityBehaviour {
  public:
    // Keeps the handle and starts the countdown to DelayDestroy.
    void InitEntity(engine::SpawnHandle handle);
    void DelayDestroy();
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    bool CountsFrameTime() const override { return true; }
    int SkippableFrames(engine::FramesAhead ahead, float dt, int max) const override;
    void SkipFrames(float dt, int frames) override;

    float DelayDestroyTime = 1;

  private:
    std::optional<float> _remaining;
};

}  // namespace tarnel
