#pragma once
// The pool of one prefab location. Waiting objects are inactive children of a
// hidden root: in the active scene, or in the persistent one for pools kept
// across scene loads. When a scene unload takes the root (and the waiting
// objects) away, the pool starts a new root on its next use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/services/SpawnHandle.h"

namespace engine {

struct PoolOptions {
    bool dontDestroy = false;
    int initCapacity = 0;
    // Waiting objects kept; a restore beyond it destroys the object.
    int maxCapacity = 0;
};

class GameObjectPool : public std::enable_shared_from_this<GameObjectPool> {
  public:
    GameObjectPool(std::string location, PoolOptions options);

    const std::string& Location() const { return _location; }
    // Builds initCapacity waiting objects.
    void Prewarm();
    // The position is in world space (where the object appears, whatever its
    // parent), the rotation local; missing ones, the scale, the colour and the
    // alpha come from the prefab. An empty handle when the prefab cannot be built.
    SpawnHandle Spawn(Node* parent, std::optional<Vec3> position, std::optional<Vec3> rotation,
                      bool forceClone);
    void Restore(const SpawnHandle& handle);
    // Takes a copy of the prefab that was built elsewhere (one a scene built
    // with it) as a waiting object, as if it had been spawned and restored;
    // destroys it while the pool has built none, so knows no look, or is full.
    void Adopt(Node* node);
    size_t WaitingCount();
    // Destroys the root with the waiting objects. Spawned objects stay where
    // they are; restoring them later destroys them.
    void Destroy();

  private:
    // The prefab root's own look, given back to every spawned object.
    struct Look {
        std::string name;
        Vec3 position, euler, scale{1, 1, 1};
        Color color;
        float alpha = 1;
    };

    Node* Root();
    std::unique_ptr<Node> Build();
    Node* TakeWaiting();
    void Place(Node* node, Node* parent);
    void Apply(Node* node, std::optional<Vec3> position, std::optional<Vec3> rotation) const;
    void PruneWaiting();
    // Hides the object under the root, or destroys it when the pool is full.
    void Park(Node* node);

    std::string _location;
    PoolOptions _options;
    NodeHandle _root;
    std::vector<NodeHandle> _waiting;
    std::optional<Look> _look;
    uint64_t _nextSpawnId = 1;
};

}  // namespace engine
