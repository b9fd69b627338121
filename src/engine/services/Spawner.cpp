/*
 * Keeps one owner's pools in a map from prefab location to pool and forwards spawns, adoptions and
 * counts to the right one. Both ways to make a pool, the explicit call and the first spawn at a
 * location, end in CreatePool, which refuses a location without a prefab. The map holds shared
 * pointers to the pools, while the handles of spawned objects refer to them weakly.
 */
#include "engine/services/Spawner.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/GameObjectPool.h"

namespace engine {

Spawner::Spawner(std::string package) : _package(std::move(package)) {}

Task<void> Spawner::CreateGameObjectPoolAsync(std::string location, bool dontDestroy,
                                              int initCapacity, int maxCapacity,
                                              [[maybe_unused]] float destroyTime) {
    if (HasPool(location)) {
        Log::Error("Object pool is already created : " + location);
        co_return;
    }
    CreatePool(location, dontDestroy, initCapacity, maxCapacity);
}

SpawnHandle Spawner::SpawnSync(const std::string& location, Node* parent,
                               std::optional<Vec3> position, std::optional<Vec3> rotation,
                               bool forceClone) {
    auto it = _pools.find(location);
    // A failed CreatePool stores nothing, so each later spawn there tries again.
    GameObjectPool* pool =
        it != _pools.end() ? it->second.get() : CreatePool(location, false, 0, INT_MAX);
    return pool ? pool->Spawn(parent, position, rotation, forceClone) : SpawnHandle();
}

void Spawner::Adopt(const std::string& location, Node* node) {
    auto it = _pools.find(location);
    if (it != _pools.end())
        it->second->Adopt(node);
    else if (node)
        node->Destroy();
}

size_t Spawner::WaitingCount(const std::string& location) const {
    auto it = _pools.find(location);
    return it == _pools.end() ? 0 : it->second->WaitingCount();
}

void Spawner::DestroyAll() {
    for (auto& [location, pool] : _pools) pool->Destroy();
    // Once the pools are freed, handles of objects still out can no longer lock them, and
    // restoring such an object destroys it.
    _pools.clear();
}

GameObjectPool* Spawner::CreatePool(const std::string& location, bool dontDestroy, int initCapacity,
                                    int maxCapacity) {
    if (!PrefabRegistry::Get().HasPrefab(location)) {
        Log::Error("Can not found object pool location : " + location);
        return nullptr;
    }
    auto pool = std::make_shared<GameObjectPool>(
        location, PoolOptions{dontDestroy, initCapacity, maxCapacity});
    pool->Prewarm();
    return _pools.emplace(location, std::move(pool)).first->second.get();
}

}  // namespace engine
