#pragma once
// Builds the in-run display along the top of the fight page, above the
// board's cards.
namespace engine {
class Node;
}

namespace tarnel {

class UIPanelFight;

UIPanelFight* BuildFightPanel(engine::Node* page);

}  // namespace tarnel
