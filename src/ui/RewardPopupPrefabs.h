#pragma once
// Builders of the popups that turn a watched advertisement into resources:
// the energy popup "EnergyPanel" and the offline reward popup "OfflineReward".
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildEnergyPanel();
std::unique_ptr<engine::Node> BuildOfflineReward();

}  // namespace tarnel
