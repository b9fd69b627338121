#pragma once
// The 背包 tab page: equipment slots with their type names, the stats box,
// the capacity line with the one-key sale button, and the grid's parent.
namespace engine {
class Node;
}

namespace tarnel {

class UIPanelInventory;

UIPanelInventory* BuildInventoryPage(engine::Node* page);

}  // namespace tarnel
