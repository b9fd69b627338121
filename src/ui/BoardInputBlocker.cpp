/*
 * Adds one to the shared MapManager::Busy count per enabled blocker; _raised keeps repeated calls
 * from unbalancing it.
 */
#include "ui/BoardInputBlocker.h"

#include "board/MapManager.h"

namespace tarnel {

void BoardInputBlocker::OnEnable() {
    if (_raised) return;
    _raised = true;
    ++MapManager::Busy;
}

void BoardInputBlocker::OnDisable() {
    if (!_raised) return;
    _raised = false;
    --MapManager::Busy;
}

}  // namespace tarnel
