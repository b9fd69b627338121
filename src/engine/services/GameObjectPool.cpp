/*
 * Recycles copies of one prefab instead of building a new one for each spawn. Spawn takes a
 * waiting object or builds one, moves it, resets its look, stamps it with a fresh handle and
 * activates it; Restore empties that handle, deactivates the object and parks it under the hidden
 * root. The first build records the prefab's look, which Spawn and Adopt need later. Since a scene
 * unload can destroy waiting objects, the list is pruned before it is counted or taken from.
 */
#include "engine/services/GameObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Takes a root node out of whichever scene holds it.
std::unique_ptr<Node> ReleaseSceneRoot(Node* node) {
    SceneManager& scenes = SceneManager::Get();
    if (auto owned = scenes.Active().ReleaseRoot(node)) return owned;
    return scenes.Persistent().ReleaseRoot(node);
}

// Moves `node` under `parent`, or to the active scene's roots when there is none.
void MoveUnder(Node* node, Node* parent) {
    // Between two parents SetParent is enough; otherwise ownership passes by unique_ptr, as a root
    // node is held by its scene and not by another node.
    if (parent && node->Parent()) {
        node->SetParent(parent);
        return;
    }
    std::unique_ptr<Node> owned =
        node->Parent() ? node->Parent()->ReleaseChild(node) : ReleaseSceneRoot(node);
    if (parent)
        parent->AddChild(std::move(owned));
    else
        SceneManager::Get().Active().AddRoot(std::move(owned));
}

}  // namespace

GameObjectPool::GameObjectPool(std::string location, PoolOptions options)
    : _location(std::move(location)), _options(options) {}

void GameObjectPool::Prewarm() {
    // With initCapacity 10 and maxCapacity 4, four objects are built.
    const int count = std::min(_options.initCapacity, _options.maxCapacity);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Node> built = Build();
        if (!built) return;
        built->SetActive(false);
        _waiting.push_back(Root()->AddChild(std::move(built))->Handle());
    }
}

SpawnHandle GameObjectPool::Spawn(Node* parent, std::optional<Vec3> position,
                                  std::optional<Vec3> rotation, bool forceClone) {
    Node* node = forceClone ? nullptr : TakeWaiting();
    if (!node) {
        std::unique_ptr<Node> built = Build();
        if (!built) return {};
        built->SetActive(false);
        // Parked under the root first, so both kinds of object take one path.
        node = Root()->AddChild(std::move(built));
    }
    // The parent comes first, because the world position is applied relative to it; activation
    // comes last, so OnEnable sees the final place and look.
    MoveUnder(node, parent);
    Apply(node, position, rotation);
    // Ids start at 1, as 0 marks an empty handle.
    SpawnHandle handle(node, weak_from_this(), _nextSpawnId++);
    // Set before activation: OnEnable may already ask for its handle.
    node->GetComponent<PooledObject>()->_handle = handle;
    node->SetActive(true);
    return handle;
}

void GameObjectPool::Restore(const SpawnHandle& handle) {
    Node* node = handle.GameObject();
    if (!node || !handle.IsValid()) return;
    // Emptied before deactivation, so a restore made while the object is being deactivated finds
    // the handle invalid and returns.
    node->GetComponent<PooledObject>()->_handle = SpawnHandle();
    node->SetActive(false);
    Park(node);
}

void GameObjectPool::Adopt(Node* node) {
    if (!node || node->IsDestroyed()) return;
    if (!_look || node->GetComponent<PooledObject>()) {
        node->Destroy();
        return;
    }
    node->SetActive(false);
    // Named and made as the pool's own copies are.
    node->SetName(_look->name);
    node->AddComponent<PooledObject>();
    Park(node);
}

void GameObjectPool::Park(Node* node) {
    PruneWaiting();
    // A negative maxCapacity counts as 0; cast unclamped, it would become a huge limit.
    if (_waiting.size() >= static_cast<size_t>(std::max(0, _options.maxCapacity))) {
        node->Destroy();
        return;
    }
    MoveUnder(node, Root());
    _waiting.push_back(node->Handle());
}

size_t GameObjectPool::WaitingCount() {
    PruneWaiting();
    return _waiting.size();
}

void GameObjectPool::Destroy() {
    if (Node* root = _root.Get()) root->Destroy();
    _root = NodeHandle();
    _waiting.clear();
}

Node* GameObjectPool::Root() {
    if (Node* root = _root.Get()) return root;
    SceneManager& scenes = SceneManager::Get();
    // This is the scene active at this moment, which may differ from the one active when the pool
    // was made.
    Scene& scene = _options.dontDestroy ? scenes.Persistent() : scenes.Active();
    Node* root = scene.CreateRoot("[Pool] " + _location);
    root->SetActive(false);
    _root = root->Handle();
    return root;
}

std::unique_ptr<Node> GameObjectPool::Build() {
    std::unique_ptr<Node> node = PrefabRegistry::Get().Instantiate(_location);
    if (!node) return nullptr;
    // Taken from the first copy before a spawn can change it; Apply relies on it being set.
    if (!_look)
        _look = Look{node->Name(),       node->LocalPosition(), node->LocalEuler(),
                     node->LocalScale(), node->GetColor(),      node->GroupAlpha()};
    node->AddComponent<PooledObject>();
    return node;
}

Node* GameObjectPool::TakeWaiting() {
    PruneWaiting();
    if (_waiting.empty()) return nullptr;
    // Not null after the prune. The object parked last goes out first.
    Node* node = _waiting.back().Get();
    _waiting.pop_back();
    return node;
}

void GameObjectPool::Apply(Node* node, std::optional<Vec3> position,
                           std::optional<Vec3> rotation) const {
    if (position)
        node->SetWorldPosition(*position);
    else
        node->SetLocalPosition(_look->position);
    node->SetLocalEuler(rotation.value_or(_look->euler));
    node->SetLocalScale(_look->scale);
    node->SetColor(_look->color);
    node->SetGroupAlpha(_look->alpha);
}

void GameObjectPool::PruneWaiting() {
    std::erase_if(_waiting, [](const NodeHandle& h) { return !h; });
}

}  // namespace engine
