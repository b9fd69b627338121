#pragma once
// Builder of the buildings tab page's content: the two currencies on top, the
// bank card and the treasure card below.
namespace engine {
class Node;
}

namespace tarnel {

class UIPanelBuildings;

UIPanelBuildings* BuildBuildingsPanel(engine::Node* page);

}  // namespace tarnel
