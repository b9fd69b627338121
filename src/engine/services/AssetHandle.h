#pragma once
// A loading asset: `co_await handle` completes in a later frame (at once when
// it is done already). Copies share one load. A sprite location gives its
// picture; a prefab location can be instantiated any number of times.
#include <coroutine>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class Node;

class AssetHandle {
  public:
    AssetHandle() = default;

    bool IsValid() const { return _load && !_load->released; }
    bool IsDone() const;
    const std::string& Location() const;
    // Empty unless the location is a sprite of the catalogue.
    Sprite GetSprite() const;
    // Builds the prefab; with no parent it becomes a root of the active scene.
    // Null (and one error line) when the location is not a prefab.
    Node* InstantiateSync(Node* parent = nullptr) const;
    // Ends this load for every copy: it gives no sprite and builds nothing from now on.
    void Release();

    struct Awaiter;
    Awaiter operator co_await() const;

  private:
    friend class AssetService;
    struct Load {
        std::string location;
        double requestedAt = 0;
        Sprite sprite;
        bool isPrefab = false;
        bool released = false;
        bool IsDone() const;
    };
    explicit AssetHandle(std::shared_ptr<Load> load) : _load(std::move(load)) {}
    std::shared_ptr<Load> _load;
};

// Holds the load, not the handle: the handle may go away while we wait.
struct AssetHandle::Awaiter {
    std::shared_ptr<const Load> load;
    bool await_ready() const { return !load || load->IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
