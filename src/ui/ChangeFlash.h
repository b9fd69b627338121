#pragma once
// The flash a display plays when its value changes: the node turns yellow and
// swells to 1.5, then comes back to white and its own size, 0.2 s in all.
namespace engine {
class Node;
}

namespace tarnel::ui {

void PlayChangeFlash(engine::Node* node);

}  // namespace tarnel::ui
