#pragma once
// Everything that lives exactly as long as one board scene: the room
// modules, the spawner and the combat window.
#include <optional>

#include "engine/core/Task.h"
#include "engine/services/AssetService.h"
#include "engine/services/EventBus.h"
#include "engine/services/FrameTimer.h"
#include "engine/services/ObjectPool.h"

namespace engine {
class Node;
}

namespace tarnel {

class CombatRoom {
  public:
    enum class ESteps { None = 0, Ready = 1, Spawn = 2, WaitSpawn = 3, WaitWave = 4, GameOver = 5 };

    CombatRoom();
    engine::Task<void> LoadRoom();
    void UpdateRoom();
    void DestroyRoom();
    ESteps Steps() const { return _steps; }
    // The start wait needs an update only when it is due to end.
    engine::Due NextUpdate() const;

  private:
    engine::EventGroup _eventGroup;
    engine::Spawner* _entitySpawner = nullptr;
    engine::NodeHandle _roomRoot;
    std::optional<engine::AssetHandle> _musicHandle;
    ESteps _steps = ESteps::None;
    engine::FrameTimer _startWaitTimer;
    double _lastUpdate = 0;  // game time of the start wait's last update
    bool _destroyed = false;
};

}  // namespace tarnel
