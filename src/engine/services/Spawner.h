#pragma once
// One owner's set of object pools, by prefab location. The owner destroys
// them all when it goes away.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/services/SpawnHandle.h"

namespace engine {

class GameObjectPool;
class Node;

class Spawner {
  public:
    explicit Spawner(std::string package);
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    const std::string& Package() const { return _package; }

    // Completes once the pool and its initCapacity objects are made. A pool
    // not kept across scene loads (dontDestroy false) lives in the active
    // scene. `destroyTime` is accepted for callers of the interface; pools
    // are never destroyed for idleness here.
    Task<void> CreateGameObjectPoolAsync(std::string location, bool dontDestroy = false,
                                         int initCapacity = 0, int maxCapacity = INT_MAX,
                                         float destroyTime = -1);
    // The object comes back active under `parent` (a root of the active scene
    // when null). A location without a pool gets one with the defaults.
    SpawnHandle SpawnSync(const std::string& location, Node* parent,
                          std::optional<Vec3> position = {}, std::optional<Vec3> rotation = {},
                          bool forceClone = false);
    // Hands a copy of the prefab at `location` built elsewhere to its pool
    // (GameObjectPool::Adopt); without a pool it is destroyed.
    void Adopt(const std::string& location, Node* node);
    bool HasPool(const std::string& location) const { return _pools.count(location) > 0; }
    // Objects waiting in the pool at `location`; 0 without a pool.
    size_t WaitingCount(const std::string& location) const;
    void DestroyAll();

  private:
    GameObjectPool* CreatePool(const std::string& location, bool dontDestroy, int initCapacity,
                               int maxCapacity);

    std::string _package;
    std::unordered_map<std::string, std::shared_ptr<GameObjectPool>> _pools;
};

}  // namespace engine
