#pragma once
// Switches the main screen to one of its tab pages by the page's node name
// ("PanelBuildings"), as a press on its tab would. The press waits until the
// bar has shown its first page, which it does in its first frame: a press
// before that would be undone, one during a slide ignored.
#include <string>

#include "engine/core/Task.h"

namespace tarnel {
class TabBar;
}

namespace tarnel::ui {

// The tab bar of the open main screen, or null.
TabBar* MainTabBar();
// False when the main screen is not open, closes meanwhile, or has no such page.
engine::Task<bool> ShowTabPage(std::string page);

}  // namespace tarnel::ui
