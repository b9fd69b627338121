#pragma once
// The "ChooseItem" and "PremiumTreasure" popups.
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildChooseItem();
std::unique_ptr<engine::Node> BuildPremiumTreasure();

}  // namespace tarnel
