/*
 * Holds the process-wide list of spawners and hands out plain pointers to them, while the list
 * keeps ownership.
 */
#include "engine/services/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

ObjectPool::Service& ObjectPool::State() {
    static Service service;
    return service;
}

void ObjectPool::Initialize() {
    if (State().initialized) {
        Log::Warning("ObjectPool is already initialized");
        return;
    }
    State().initialized = true;
}

Spawner* ObjectPool::CreateSpawner(const std::string& package) {
    return State().spawners.emplace_back(std::make_unique<Spawner>(package)).get();
}

void ObjectPool::DestroySpawner(Spawner* spawner) {
    // Dropping a spawner does not destroy its pools' scene nodes, so DestroyAll must run before
    // the erase. Null matches no entry.
    if (spawner) spawner->DestroyAll();
    std::erase_if(State().spawners, [&](const auto& s) { return s.get() == spawner; });
}

void ObjectPool::Reset() {
    for (auto& spawner : State().spawners) spawner->DestroyAll();
    State().initialized = false;
}

}  // namespace engine
