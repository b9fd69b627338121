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
    // The search holds while nothing in the window's tree changes.
    static struct {
        const engine::Node* window = nullptr;
        unsigned long long version = 0;
        TabBar* bar = nullptr;
    } found;
    const engine::Node* node = window->GetNode();
    if (found.window != node || found.version != node->SubtreeVersion())
        found = {node, node->SubtreeVersion(), node->GetComponentInChildren<TabBar>()};
    return found.bar;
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
