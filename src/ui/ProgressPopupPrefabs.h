#pragma once
// Builders of the progression popups: "LuckyPanel", "StrengthenEquipment"
// and "UpgradeInventory".
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildLuckyPanel();
std::unique_ptr<engine::Node> BuildStrengthenEquipment();
std::unique_ptr<engine::Node> BuildUpgradeInventory();

}  // namespace tarnel
