#include "ui/TabPages.h"

#include "engine/scene/Node.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Toggle.h"
#include "ui/TabBar.h"
#include "ui/TabBarWindow.h"
#include "ui/TabToggle.h"
#include "ui/UICombatWindow.h"

namespace tarnel::ui {

namespace {
bool Settled(const TabBar& bar) {
    const TabBarWindow* shown = bar.currentWindow;
    return shown && !(shown->transition && shown->transition->IsSliding());
}
}  // namespace

TabBar* MainTabBar() {
    auto* window = engine::WindowManager::Get().GetWindow<UICombatWindow>();
    if (!window) return nullptr;
    // The bar has its fixed place on the main screen (CombatWindowPrefab.h):
    // asked for every frame, it is taken from there, not sought through the screen.
    engine::Node* bar = window->GetNode()->Find("TabBar");
    return bar ? bar->GetComponent<TabBar>() : nullptr;
}

engine::Task<bool> ShowTabPage(std::string page) {
    TabBar* bar = MainTabBar();
    if (!bar) co_return false;
    const engine::NodeHandle alive = bar->GetNode()->Handle();
    while (!Settled(*bar)) {
        co_await engine::NextFrame();
        if (!alive) co_return false;
    }
    for (size_t i = 0; i < bar->windows.size() && i < bar->tabToggles.size(); ++i) {
        if (bar->windows[i]->GetNode()->Name() != page) continue;
        if (engine::Toggle* toggle = bar->tabToggles[i]->toggle) toggle->SetIsOn(true);
        co_return true;
    }
    co_return false;
}

}  // namespace tarnel::ui
