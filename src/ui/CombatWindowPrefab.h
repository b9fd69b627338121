#pragma once
// Builder of the main screen "UICombat": its tab pages under "Pages" and the
// tab bar "TabBar" along the bottom edge. The fight page "Pages/PanelFight"
// comes first; each page is a full-screen node that its panel fills.
// The death overview "OverView" lies above them all.
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildCombatWindow();

}  // namespace tarnel
