#include "engine/services/ObjectPool.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Spawner>>& Spawners() {
    static std::vector<std::unique_ptr<Spawner>> spawners;
    return spawners;
}
}  // namespace

void SpawnHandle::Restore() {
    Node* node = _node.Get();
    if (!node) return;
    auto pool = _pool.lock();
    Node* root = pool ? pool->root.Get() : nullptr;
    if (!root) {
        node->Destroy();
        return;
    }
    node->SetActive(false);
    if (node->Parent())
        node->SetParent(root);
    else if (auto owned = SceneManager::Get().Active().ReleaseRoot(node))
        root->AddChild(std::move(owned));
    pool->idle.push_back(_node);
    _node = NodeHandle();
}

std::shared_ptr<GameObjectPool> Spawner::MakePool(const std::string& location, bool dontDestroy, int maxCapacity,
                                                  float destroyTime) {
    auto pool = std::make_shared<GameObjectPool>();
    pool->location = location;
    pool->dontDestroy = dontDestroy;
    pool->maxCapacity = maxCapacity;
    pool->destroyTime = destroyTime;
    Node* root = SceneManager::Get().Active().CreateRoot("Pool_" + location);
    root->SetActive(false);
    if (dontDestroy) SceneManager::Get().DontDestroyOnLoad(root);
    pool->root = root->Handle();
    _pools[location] = pool;
    return pool;
}

Task<void> Spawner::CreateGameObjectPoolAsync(std::string location, bool dontDestroy, int /*initCapacity*/,
                                              int maxCapacity, float destroyTime) {
    co_await NextFrame{};
    if (!HasPool(location)) MakePool(location, dontDestroy, maxCapacity, destroyTime);
}

bool Spawner::HasPool(const std::string& location) const {
    auto it = _pools.find(location);
    return it != _pools.end() && it->second->root;
}

SpawnHandle Spawner::SpawnSync(const std::string& location, Node* parent, std::optional<Vec3> position,
                               std::optional<Vec3> rotation, bool forceClone) {
    auto pool = HasPool(location) ? _pools[location] : MakePool(location, false, INT_MAX, -1);
    auto& idle = pool->idle;
    idle.erase(std::remove_if(idle.begin(), idle.end(), [](const NodeHandle& h) { return !h; }), idle.end());
    Node* node = nullptr;
    if (!forceClone && !idle.empty()) {
        node = idle.back().Get();
        idle.pop_back();
        if (parent)
            node->SetParent(parent);
        else if (auto owned = node->Parent()->ReleaseChild(node))
            node = SceneManager::Get().Active().AddRoot(std::move(owned));
    } else {
        auto built = PrefabRegistry::Get().Instantiate(location);
        if (!built) return {};
        node = parent ? parent->AddChild(std::move(built)) : SceneManager::Get().Active().AddRoot(std::move(built));
        pool->owned.push_back(node->Handle());
    }
    if (position) node->SetWorldPosition(*position);
    if (rotation) node->SetLocalEuler(*rotation);
    node->SetActive(true);
    return SpawnHandle(node->Handle(), pool);
}

void Spawner::DestroyAll() {
    for (auto& [location, pool] : _pools) {
        for (auto& h : pool->owned)
            if (Node* n = h.Get()) n->Destroy();
        if (Node* root = pool->root.Get()) root->Destroy();
    }
    _pools.clear();
}

Spawner* ObjectPool::CreateSpawner(const std::string& package) {
    Spawners().push_back(std::make_unique<Spawner>(package));
    return Spawners().back().get();
}

void ObjectPool::Reset() { Spawners().clear(); }

}  // namespace engine
