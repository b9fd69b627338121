/*
 * Tells whether a handle still stands for its object's current spawn, and returns the object
 * through its pool.
 */
#include "engine/services/SpawnHandle.h"

#include "engine/services/GameObjectPool.h"

namespace engine {

bool SpawnHandle::IsValid() const {
    Node* node = _node.Get();
    if (!node || _spawnId == 0) return false;
    auto* pooled = node->GetComponent<PooledObject>();
    // After a respawn under id 8, a handle from spawn 7 no longer matches.
    return pooled && pooled->_handle._spawnId == _spawnId;
}

void SpawnHandle::Restore() {
    if (!IsValid()) return;
    if (auto pool = _pool.lock()) {
        pool->Restore(*this);
        return;
    }
    GameObject()->GetComponent<PooledObject>()->_handle = SpawnHandle();
    GameObject()->Destroy();
}

}  // namespace engine
