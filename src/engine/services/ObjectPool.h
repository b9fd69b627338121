#pragma once
// Pools of objects built from prefab locations. A spawner owns its pools;
// a location without a pool gets one on first spawn. A spawned object is
// active; restoring it hides it under its pool until the next spawn.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"

namespace engine {

struct GameObjectPool;

class SpawnHandle {
public:
    SpawnHandle() = default;
    SpawnHandle(NodeHandle node, std::weak_ptr<GameObjectPool> pool) : _node(node), _pool(std::move(pool)) {}
    Node* GameObject() const { return _node.Get(); }
    // Gives the object back to its pool, inactive (destroys it when the pool is gone).
    void Restore();

private:
    NodeHandle _node;
    std::weak_ptr<GameObjectPool> _pool;
};

struct GameObjectPool {
    std::string location;
    bool dontDestroy = false;
    int maxCapacity = INT_MAX;
    float destroyTime = -1;
    NodeHandle root;                // hidden parent of idle objects
    std::vector<NodeHandle> idle;   // ready to spawn
    std::vector<NodeHandle> owned;  // every object the pool made
};

class Spawner {
public:
    explicit Spawner(std::string package) : _package(std::move(package)) {}
    const std::string& Package() const { return _package; }

    Task<void> CreateGameObjectPoolAsync(std::string location, bool dontDestroy = false, int initCapacity = 0,
                                         int maxCapacity = INT_MAX, float destroyTime = -1);
    SpawnHandle SpawnSync(const std::string& location, Node* parent, std::optional<Vec3> position = std::nullopt,
                          std::optional<Vec3> rotation = std::nullopt, bool forceClone = false);
    bool HasPool(const std::string& location) const;
    void DestroyAll();

private:
    std::shared_ptr<GameObjectPool> MakePool(const std::string& location, bool dontDestroy, int maxCapacity,
                                             float destroyTime);
    std::string _package;
    std::unordered_map<std::string, std::shared_ptr<GameObjectPool>> _pools;
};

class ObjectPool {
public:
    static void Initialize() {}
    // One spawner per owner; it lives until Reset (owners call DestroyAll when they go).
    static Spawner* CreateSpawner(const std::string& package);
    static void Reset();
};

}  // namespace engine
