#pragma once
// The "UIItemInfo" window: a dim, and the content with its title and close
// button, the worn piece ("Current Panel") and the item looked at ("New
// Panel") with its lock button and action buttons.
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildItemInfoWindow();

}  // namespace tarnel
