#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/FrameGuard.h"
#include "engine/core/Log.h"

namespace engine {

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    // Marked, so a sweep looks into a root that came from another scene.
    node->NoteChanged();
    node->NoteListChangedHere();
    // A new root: the list is gathered whole.
    Node::NoteListChanged();
    _roots.push_back(std::move(node));
    return _roots.back().get();
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node* node) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == node; });
    if (it == _roots.end()) return nullptr;
    Node::NoteTreeChanged();
    Node::NoteListChanged();
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

Node* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->Name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

void Scene::Clear() {
    Node::NoteTreeChanged();
    Node::NoteListChanged();
    // Roots are destroyed one by one so a destructor may still look at the others.
    while (!_roots.empty()) {
        auto last = std::move(_roots.back());
        _roots.pop_back();
        last.reset();
    }
}

// Destroying a node marks its ancestors, so only their subtrees can hold one.
void Scene::SweepChildren(Node* n) {
    // Cleared first: a destructor run below may destroy a node passed already.
    n->_holdsDestroyed = false;
    for (size_t i = 0; i < n->ChildCount();) {
        Node* c = n->Child(i);
        if (c->IsDestroyed()) {
            n->ReleaseChild(c).reset();
        } else {
            if (c->_holdsDestroyed) SweepChildren(c);
            ++i;
        }
    }
}

void Scene::Sweep() {
    Node::NoteTreeChanged();
    for (size_t i = 0; i < _roots.size();) {
        if (_roots[i]->IsDestroyed()) {
            // A root gone: the list is gathered whole.
            Node::NoteListChanged();
            auto dead = std::move(_roots[i]);
            _roots.erase(_roots.begin() + static_cast<long>(i));
            dead.reset();
        } else {
            if (_roots[i]->_holdsDestroyed) SweepChildren(_roots[i].get());
            ++i;
        }
    }
}

PrefabRegistry& PrefabRegistry::Get() {
    static PrefabRegistry registry;
    return registry;
}

void PrefabRegistry::RegisterPrefab(const std::string& location, PrefabBuilder builder) {
    _prefabs[location] = std::move(builder);
}

void PrefabRegistry::RegisterScene(const std::string& location, SceneBuilder builder) {
    _scenes[location] = std::move(builder);
}

std::unique_ptr<Node> PrefabRegistry::Instantiate(const std::string& location) const {
    auto it = _prefabs.find(location);
    if (it == _prefabs.end()) {
        Log::Error("Unknown prefab location : " + location);
        return nullptr;
    }
    return it->second();
}

const SceneBuilder* PrefabRegistry::FindScene(const std::string& location) const {
    auto it = _scenes.find(location);
    return it == _scenes.end() ? nullptr : &it->second;
}

void PrefabRegistry::Clear() {
    _prefabs.clear();
    _scenes.clear();
}

bool SceneManager::LoadScene(const std::string& location) {
    const SceneBuilder* builder = PrefabRegistry::Get().FindScene(location);
    if (!builder) {
        Log::Error("Unknown scene location : " + location);
        return false;
    }
    _active->Clear();
    _active = std::make_unique<Scene>(location);
    (*builder)(*_active);
    return true;
}

void SceneManager::DontDestroyOnLoad(Node* root) {
    if (!root || root->Parent()) return;
    if (auto owned = _active->ReleaseRoot(root)) _persistent.AddRoot(std::move(owned));
}

const UpdateList& SceneManager::Updates() {
    if (_updatesVersion == Node::ListVersion() || _updating) return _updates;
    if (_updates.GatherChanges()) {
        _updatesVersion = Node::ListVersion();
        return _updates;
    }
    _updates.BeginGather();
    ForEachRoot([&](Node* root) { _updates.AddRoot(root); });
    _updates.EndGather();
    _updatesVersion = Node::ListVersion();
    return _updates;
}

void SceneManager::Update(float dt) {
    // The list stays as it is while components create or destroy nodes
    // (destruction waits for the end of the frame); new ones join next frame.
    Updates();
    bool becameIdle = false;
    {
        struct Updating {
            bool& flag;
            ~Updating() { flag = false; }
        } updating{_updating = true};
        ForEachUpdate([&](Component* component, const std::weak_ptr<int>& life) {
            // While nothing changed the list, every component listed is alive, active and enabled.
            if (Node::ListVersion() != _updatesVersion &&
                (life.expired() || !component->IsActiveAndEnabled()))
                return;
            if (component->Passed()) return;
            // An update that throws loses only this frame's update of that component.
            RunGuarded([&] { component->Update(dt); },
                       [&] { return "the update of " + TypeName(typeid(*component)); });
            if (!life.expired() && component->UpdatesNothing()) becameIdle = true;
        });
    }
    // Those that showed they do nothing leave the list at once, not when their root next changes.
    if (becameIdle) _updates.DropIdle();
}

Due SceneManager::NextUpdate() {
    if (_destroyPending) return Due::Now();
    Due due;
    ForEachUpdate([&](Component* component, const std::weak_ptr<int>&) {
        if (!component->Passed()) due.Min(component->NextUpdate());
    });
    return due;
}

void SceneManager::PrepareSkips() {
    _countsTime.clear();
    _skipDue = _destroyPending ? Due::Now() : Due::Never();
    // Just gathered if the list changed, so every component listed is alive.
    ForEachUpdate([&](Component* component, const std::weak_ptr<int>&) {
        if (component->Passed()) return;
        if (const auto due = component->NextUpdateUnlessCounting())
            _skipDue.Min(*due);
        else
            _countsTime.push_back(component);
    });
}

int SceneManager::SkippableFrames(FramesAhead ahead, float dt, int max) const {
    // Nothing changes the tree between full frames, so what PrepareSkips found holds.
    max = _skipDue.FramesBefore(ahead, max);
    for (auto it = _countsTime.begin(); it != _countsTime.end() && max > 0; ++it)
        max = (*it)->SkippableFrames(ahead, dt, max);
    return max;
}

void SceneManager::SkipFrames(float dt, int frames) {
    for (Component* c : _countsTime) c->SkipFrames(dt, frames);
}

void SceneManager::FlushDestroyed() {
    if (!_destroyPending) return;
    _destroyPending = false;
    _active->Sweep();
    _persistent.Sweep();
}

void SceneManager::Reset() {
    _updates.Clear();
    _updatesVersion = ~0ull;
    _countsTime.clear();
    _skipDue = Due::Now();
    _active->Clear();
    _active = std::make_unique<Scene>("Empty");
    _persistent.Clear();
    _destroyPending = false;
}

}  // namespace engine
