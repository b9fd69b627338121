/*
 * Assembles the main screen from the kPages table: each row yields a page under "Pages" and a tab
 * in the bar. A page gets its transition and a content builder at once, but its content only when
 * BuildContent runs, which happens here for the fight page alone. The order of construction
 * matters: the overview is added after the pages and the bar to lie above them, and UICombatWindow
 * comes last on the root.
 */
#include "ui/CombatWindowPrefab.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/BoardInputBlocker.h"
#include "ui/BuildingsPanelPrefab.h"
#include "ui/DeathOverviewPrefab.h"
#include "ui/FightPanelPrefab.h"
#include "ui/InventoryPagePrefab.h"
#include "ui/SettingsPanelPrefab.h"
#include "ui/SlideScreenTransition.h"
#include "ui/TabBar.h"
#include "ui/TabBarWindow.h"
#include "ui/TabToggle.h"
#include "ui/UICombatWindow.h"
#include "ui/UIPanelInventory.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
constexpr float kBarHeight = 170;
constexpr float kTabWidth = 270;

void BuildFight(engine::Node* page) {
    BuildFightPanel(page);
}

// Built once the screen is open: the page takes the board the screen follows.
void BuildInventory(engine::Node* page) {
    UIPanelInventory* inventory = BuildInventoryPage(page);
    // UICombatWindow sits on the root and is added at the end of BuildCombatWindow, so the lookup
    // finds it only when this content is built after that. Without it the page is still built but
    // follows no board.
    if (auto* window = page->GetComponentInParent<UICombatWindow>())
        inventory->FollowBoard(window->Board());
}

void BuildBuildings(engine::Node* page) {
    // The wrapper drops the returned panel, which gives the function the same shape as the other
    // builders in kPages.
    BuildBuildingsPanel(page);
}

void BuildSettings(engine::Node* page) {
    BuildSettingsPanel(page);
}

// One row describes both halves of a tab: `page` names the page node and, with "Tab_" in front,
// the tab's node, so "PanelFight" gives "Tab_PanelFight".
struct TabPage {
    const char* page;
    const char* icon;
    const char* label;
    TabBarWindow::ContentBuilder build;
};
// In bar order, left to right.
constexpr TabPage kPages[] = {
    {"PanelFight", "UI/TabFight", "战斗", BuildFight},
    {"PanelInventory", "UI/TabInventory", "背包", BuildInventory},
    {"PanelBuildings", "UI/TabBuildings", "建筑", BuildBuildings},
    {"PanelSettings", "UI/TabSettings", "设置", BuildSettings},
};

TabBarWindow* AddPage(engine::Node* pages, const TabPage& tab, bool coversBoard) {
    engine::Node* page = ui::Child(pages, tab.page, {0, 0}, pages->Size());
    if (coversBoard) {
        // Hidden from the start, as the bar's start-up would leave it: until
        // then it would hold the board for nothing.
        page->SetActive(false);
        page->AddComponent<BoardInputBlocker>();
    }
    auto* transition = page->AddComponent<SlideScreenTransition>();
    transition->targetTransform = page;
    // A page-sized image that draws nothing but still takes clicks. It starts inactive, as
    // otherwise it would catch them while no transition is running.
    transition->inputBlocker = ui::Child(page, "InputBlocker", {0, 0}, pages->Size());
    auto* blocker = ui::AddImage(transition->inputBlocker, "", true);
    blocker->drawWhenEmpty = false;
    transition->inputBlocker->SetActive(false);
    auto* window = page->AddComponent<TabBarWindow>();
    window->transition = transition;
    // Only stored here; the page stays empty until the window runs it.
    window->contentBuilder = tab.build;
    return window;
}

TabToggle* AddTab(engine::Node* tabs, engine::ToggleGroup* group, const TabPage& tab, float x) {
    engine::Node* node =
        ui::Child(tabs, std::string("Tab_") + tab.page, {x, 0}, {kTabWidth, kBarHeight});
    // Makes the tab's whole 270 by 170 area take clicks, not just the icon and label.
    ui::AddImage(node, "", true)->drawWhenEmpty = false;
    auto* toggle = node->AddComponent<engine::Toggle>();
    auto* tabToggle = node->AddComponent<TabToggle>();
    engine::Node* iconHolder = ui::Child(node, "IconHolder", {0, 22}, {110, 110});
    tabToggle->image = ui::AddImage(ui::Child(iconHolder, "Icon", {0, 0}, {110, 110}), tab.icon);
    ui::AddText(ui::Child(node, "Label", {0, -56}, {kTabWidth, 50}), tab.label, 34,
                engine::TextAlignment::MiddleCenter, true);
    toggle->SetGroup(group);
    return tabToggle;
}
}  // namespace

std::unique_ptr<engine::Node> BuildCombatWindow() {
    auto root = ui::Screen("UICombat");
    engine::Node* pages = ui::Child(root.get(), "Pages", {0, 0}, root->Size());
    // The centre lies half a bar height above the canvas's lower edge, so the bar's bottom meets
    // that edge whatever kBarHeight is.
    engine::Node* bar =
        ui::Child(root.get(), "TabBar", {0, (kBarHeight - engine::kCanvasHeight) / 2},
                  {engine::kCanvasWidth, kBarHeight});
    ui::AddImage(bar, "UI/TabBar", true);
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    auto* tabBar = bar->AddComponent<TabBar>();
    const float count = static_cast<float>(std::size(kPages));
    // Windows and toggles are pushed in the same pass, so equal indexes in the two lists belong to
    // the same tab.
    for (size_t i = 0; i < std::size(kPages); ++i) {
        // The fight page shows the board; every other page covers it.
        tabBar->windows.push_back(AddPage(pages, kPages[i], i > 0));
        // Centres the row on the bar: four tabs of 270 get x -405, -135, 135 and 405.
        const float x = (static_cast<float>(i) - (count - 1) / 2) * kTabWidth;
        tabBar->tabToggles.push_back(AddTab(bar, group, kPages[i], x));
    }
    // The fight page shows from the start; the others wait until first shown.
    tabBar->windows.front()->BuildContent();
    BuildDeathOverview(root.get());
    // Added once the pages, tabs and overview exist, so its start-up can find them. The fight
    // content above is built before this, so its builder cannot rely on finding the component.
    root->AddComponent<UICombatWindow>();
    return root;
}

}  // namespace tarnel
