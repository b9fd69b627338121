/*
 * Gives the object back through its spawn handle, taken out first so it serves once.
 */
#include "board/PoolEntityBehaviour.h"

#include "engine/scene/Node.h"

namespace tarnel {

void PoolEntityBehaviour::Restore() {
    if (_handle) {
        auto handle = std::move(*_handle);
        _handle.reset();
        handle.Restore();
    } else {
        GetNode()->Destroy();
    }
}

}  // namespace tarnel
