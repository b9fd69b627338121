#pragma once
// Scenes are sets of root nodes. Loading a scene by location destroys the
// current scene's roots and runs the builder registered for it; roots marked
// to survive scene loads live in the persistent scene, drawn above.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/UpdateList.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    Node* CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }
    Node* AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> ReleaseRoot(Node* node);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
    Node* FindRoot(std::string_view name) const;
    void Clear();
    // Drops every node marked destroyed, at any depth.
    void Sweep();

  private:
    static void SweepChildren(Node* n);

    std::string _name;
    std::vector<std::unique_ptr<Node>> _roots;
};

using SceneBuilder = std::function<void(Scene&)>;
using PrefabBuilder = std::function<std::unique_ptr<Node>()>;

// Builders of prefabs and scenes, registered by location.
class PrefabRegistry {
  public:
    static PrefabRegistry& Get();
    void RegisterPrefab(const std::string& location, PrefabBuilder builder);
    void RegisterScene(const std::string& location, SceneBuilder builder);
    bool HasPrefab(const std::string& location) const { return _prefabs.count(location) > 0; }
    bool HasScene(const std::string& location) const { return _scenes.count(location) > 0; }
    // An unknown location gives null and one error line.
    std::unique_ptr<Node> Instantiate(const std::string& location) const;
    const SceneBuilder* FindScene(const std::string& location) const;
    void Clear();

  private:
    std::unordered_map<std::string, PrefabBuilder> _prefabs;
    std::unordered_map<std::string, SceneBuilder> _scenes;
};

class SceneManager {
  public:
    // Inline: the frame loop and the components ask for it all the time.
    static SceneManager& Get() {
        static SceneManager manager;
        return manager;
    }

    Scene& Active() { return *_active; }
    Scene& Persistent() { return _persistent; }
    // Replaces the active scene; false (and one error line) for an unknown location.
    bool LoadScene(const std::string& location);
    // Moves a root of the active scene to the persistent scene.
    void DontDestroyOnLoad(Node* root);

    // Updates every active, enabled component that has per-frame work: active
    // scene first, then persistent.
    void Update(float dt);
    // The earliest NextUpdate of the components Update would run; also due at
    // once while destroyed nodes wait to be swept.
    Due NextUpdate();
    // Headless fast-forward: at the first look at the frames after one that
    // ran, PrepareSkips asks the components when they next have work, and
    // which count frame time.
    void PrepareSkips();
    // How many of the frames `ahead`, at most `max`, every component could
    // skip one after another; and skipping them.
    int SkippableFrames(FramesAhead ahead, float dt, int max) const;
    void SkipFrames(float dt, int frames);
    // Removes nodes marked destroyed during the frame.
    void FlushDestroyed();
    void NoteDestroyed() { _destroyPending = true; }
    // Calls `fn` for every root: active scene first, then persistent (drawn last, on top).
    // Inline: the update list walks the roots after each change of the tree.
    template <typename Fn>
    void ForEachRoot(Fn&& fn) const {
        // Index loops: a callback may add roots.
        for (size_t i = 0; i < _active->Roots().size(); ++i) fn(_active->Roots()[i].get());
        for (size_t i = 0; i < _persistent.Roots().size(); ++i) fn(_persistent.Roots()[i].get());
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachRoot([&](Node* root) { Collect<T>(root, includeInactive, found); });
        return found;
    }

    // Destroys both scenes; used between tests and at exit.
    void Reset();

  private:
    template <typename T>
    static void Collect(Node* n, bool includeInactive, std::vector<T*>& out) {
        if (n->IsDestroyed() || (!includeInactive && !n->ActiveSelf())) return;
        for (auto& c : n->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (size_t i = 0; i < n->ChildCount(); ++i) Collect<T>(n->Child(i), includeInactive, out);
    }

    std::unique_ptr<Scene> _active = std::make_unique<Scene>("Empty");
    Scene _persistent{"DontDestroyOnLoad"};
    bool _destroyPending = false;
    // The components Update runs; gathered again after a change that can alter it.
    const UpdateList& Updates();
    template <typename Fn>
    void ForEachUpdate(Fn&& fn) {
        Updates().ForEach(std::forward<Fn>(fn));
    }

    UpdateList _updates;
    unsigned long long _updatesVersion = ~0ull;
    bool _updating = false;
    Due _skipDue = Due::Now();            // of the components asked once
    std::vector<Component*> _countsTime;  // the components asked frame by frame
};

}  // namespace engine
