#pragma once
// Builders of the root window's own popups, "Tips" and "Confirm".
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildTips();
std::unique_ptr<engine::Node> BuildConfirm();

}  // namespace tarnel
