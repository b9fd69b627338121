#pragma once
// What a spawn gives back: the object, and the way to return it to its pool.
// Copies refer to the same spawn; only the first Restore of a spawn counts.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

class GameObjectPool;

class SpawnHandle {
  public:
    SpawnHandle() = default;

    // Null once the object is destroyed.
    Node* GameObject() const { return _node.Get(); }
    // True while the object is out of its pool for this spawn.
    bool IsValid() const;
    // Gives the object back to its pool, inactive. When the pool was destroyed
    // meanwhile, the object is destroyed instead.
    void Restore();

  private:
    friend class GameObjectPool;
    SpawnHandle(Node* node, std::weak_ptr<GameObjectPool> pool, uint64_t spawnId)
        : _node(node), _pool(std::move(pool)), _spawnId(spawnId) {}

    NodeHandle _node;
    std::weak_ptr<GameObjectPool> _pool;
    uint64_t _spawnId = 0;
};

// Attached by the pool to each of its objects; holds the current spawn's handle.
class PooledObject final : public Component {
  public:
    // Empty while the object waits in its pool.
    const SpawnHandle& Handle() const { return _handle; }

  private:
    friend class GameObjectPool;
    friend class SpawnHandle;
    SpawnHandle _handle;
};

}  // namespace engine
