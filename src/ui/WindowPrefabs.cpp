/*
 * Builds the node trees of the canvas root, the manager window and the loading window, and enters
 * them with the builders from the other prefab headers into the one engine::PrefabRegistry. Each
 * builder makes a root with ui::Screen, hangs children and components on it and hands the finished
 * tree to its caller as a unique_ptr. The registry is keyed by location string, so a window can be
 * asked for by a name alone.
 */
#include "ui/WindowPrefabs.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CombatWindowPrefab.h"
#include "ui/HomePrefabs.h"
#include "ui/ItemInfoPrefab.h"
#include "ui/LootPanelPrefabs.h"
#include "ui/PopupPrefabs.h"
#include "ui/ProgressPopupPrefabs.h"
#include "ui/RewardPopupPrefabs.h"
#include "ui/RunHistoryPrefab.h"
#include "ui/UIAboutWindow.h"
#include "ui/UIHomeWindow.h"
#include "ui/UIItemInfo.h"
#include "ui/UILoadingWindow.h"
#include "ui/UIManagerWindow.h"
#include "ui/UIRunHistory.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
std::unique_ptr<engine::Node> BuildCanvas() {
    auto root = ui::Screen("UICanvas");
    // The child takes its size from the root, so it covers the whole canvas whatever size Screen
    // gives. The raw pointer passed here owns nothing: root keeps the tree until it is returned.
    ui::Child(root.get(), "Desktop", {0, 0}, root->Size());
    return root;
}

std::unique_ptr<engine::Node> BuildManagerWindow() {
    auto root = ui::Screen("UIManager");
    root->AddComponent<UIManagerWindow>();
    return root;
}

std::unique_ptr<engine::Node> BuildLoadingWindow() {
    auto root = ui::Screen("UILoading");
    // The true turns click catching on, against the default for pictures: the background itself
    // takes the clicks that land on it.
    ui::AddImage(root.get(), "UI/Background", true);
    // Centred on the whole width, so no text size pushes a letter off the screen.
    engine::Node* info = ui::Child(root.get(), "info", {0, 0}, {1000, 200});
    ui::AddText(info, "Loading", 64, engine::TextAlignment::MiddleCenter, true);
    root->AddComponent<UILoadingWindow>();
    return root;
}
}  // namespace

// Hands over the builder functions, not built trees. Where a window class has a location constant,
// that constant is the key, so the name exists in one place; the names written out here must be
// matched letter for letter by whoever asks for them.
void RegisterWindowPrefabs() {
    auto& registry = engine::PrefabRegistry::Get();
    registry.RegisterPrefab("UICanvas", BuildCanvas);
    registry.RegisterPrefab("UIManager", BuildManagerWindow);
    registry.RegisterPrefab("UILoading", BuildLoadingWindow);
    registry.RegisterPrefab("UICombat", BuildCombatWindow);
    registry.RegisterPrefab(UIHomeWindow::Location, BuildHomeWindow);
    registry.RegisterPrefab(UIAboutWindow::Location, BuildAboutWindow);
    registry.RegisterPrefab(UIRunHistory::Location, BuildRunHistoryWindow);
    registry.RegisterPrefab(UIManagerWindow::TipsLocation, BuildTips);
    registry.RegisterPrefab(UIManagerWindow::ConfirmLocation, BuildConfirm);
    registry.RegisterPrefab(UIManagerWindow::EnergyPanelLocation, BuildEnergyPanel);
    registry.RegisterPrefab(UIManagerWindow::OfflineRewardLocation, BuildOfflineReward);
    registry.RegisterPrefab(UIItemInfo::Location, BuildItemInfoWindow);
    registry.RegisterPrefab(UIManagerWindow::ChooseItemLocation, BuildChooseItem);
    registry.RegisterPrefab(UIManagerWindow::PremiumTreasureLocation, BuildPremiumTreasure);
    registry.RegisterPrefab(UIManagerWindow::LuckyPanelLocation, BuildLuckyPanel);
    registry.RegisterPrefab(UIManagerWindow::StrengthenEquipmentLocation, BuildStrengthenEquipment);
    registry.RegisterPrefab(UIManagerWindow::UpgradeInventoryLocation, BuildUpgradeInventory);
    // The home screen goes in as a scene, so it is found by scene name and not among the prefabs.
    registry.RegisterScene("Card_Login", BuildHomeScene);
}

}  // namespace tarnel
