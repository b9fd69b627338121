#pragma once
// The root window, opened once by the game flow and kept for the whole run.
// It alone receives the popup messages and shows each popup as its own child,
// above every other window. Tips wait in their queue and come out paced, a
// backlog faster; confirmations and loot choices are shown at once, so
// several can be open together, the newest on top.
#include <limits>
#include <queue>
#include <string>

#include "engine/core/Task.h"
#include "engine/services/EventBus.h"
#include "engine/services/WindowManager.h"
#include "model/UIEventDefine.h"

namespace engine {
class Spawner;
}

namespace tarnel {

class UIManagerWindow : public engine::UIWindow {
  public:
    // Popup locations; every one but UpgradeInventory gets its pool at creation.
    static constexpr const char* TipsLocation = "Tips";
    static constexpr const char* ConfirmLocation = "Confirm";
    static constexpr const char* ChooseItemLocation = "ChooseItem";
    static constexpr const char* LuckyPanelLocation = "LuckyPanel";
    static constexpr const char* StrengthenEquipmentLocation = "StrengthenEquipment";
    static constexpr const char* OfflineRewardLocation = "OfflineReward";
    static constexpr const char* PremiumTreasureLocation = "PremiumTreasure";
    static constexpr const char* EnergyPanelLocation = "EnergyPanel";
    static constexpr const char* UpgradeInventoryLocation = "UpgradeInventory";

    void OnWindowCreate() override;
    // Paces the tips.
    void OnWindowUpdate() override;
    engine::Due NextWindowUpdate() const override;
    void OnWindowDestroy() override;

    void EnqueueShowTips(const UIEventDefine::ShowTips& message) { tipsQueue.push(message); }
    void EnqueueConfirm(const UIEventDefine::Confirm& message) { confirmQueue.push(message); }
    void EnqueueChooseItem(const UIEventDefine::ChooseItem& message) {
        chooseItemQueue.push(message);
    }
    // Each takes the oldest message of its queue, which must not be empty, and shows it.
    void DequeueShowTips();
    void DequeueConfirm();
    void DequeueChooseItem();

    void ShowLuckyPanel();
    void ShowStrengthEquipment(const UIEventDefine::StrengthEquipment& message);
    void ShowOfflineRewardPanel(const UIEventDefine::OfflineReward& message);
    void ShowUpgradeInventoryPanel(const UIEventDefine::UpgradeInventory& message);
    void ShowPremiumTreasurePanel(const UIEventDefine::PremiumTreasure& message);
    void ShowEnergyPanel(const UIEventDefine::ShowEnergyPanel& message);

    // True once the pools are made and the handlers listen.
    bool IsReady() const { return _ready; }

  private:
    engine::Task<void> PreparePools();
    void SubscribeHandlers();
    template <typename Message>
    void Subscribe(void (UIManagerWindow::*handler)(const Message&));
    // Spawns the popup at `location` under this window and hands it the spawn
    // handle; null (and an error line) when that fails.
    engine::Node* SpawnPopup(const std::string& location);
    // SpawnPopup, then the panel's set-up with the message.
    template <typename Message>
    void ShowPopup(const std::string& location, const Message& message);

    void OnShowTips(const UIEventDefine::ShowTips& message) { EnqueueShowTips(message); }
    void OnConfirm(const UIEventDefine::Confirm& message);
    void OnChooseItem(const UIEventDefine::ChooseItem& message);
    void OnLuckyWindow(const UIEventDefine::LuckyWindow&) { ShowLuckyPanel(); }

    engine::EventGroup _eventGroup;
    engine::Spawner* _entitySpawner = nullptr;
    std::queue<UIEventDefine::ShowTips> tipsQueue;
    std::queue<UIEventDefine::Confirm> confirmQueue;
    std::queue<UIEventDefine::ChooseItem> chooseItemQueue;
    // Clock time from which the next tip may be shown.
    double nextTipTime = -std::numeric_limits<double>::infinity();
    bool _ready = false;
};

}  // namespace tarnel
