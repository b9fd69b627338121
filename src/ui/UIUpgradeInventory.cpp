/*
 * Offers more inventory places for a watched advertisement. A press checks that there is room to
 * grow, shows the advertisement, and its reward callback starts the coroutine that raises the
 * limit, reports the result and closes the popup. The description and the success tip share one
 * formatter, which reads the player record at the moment of the call.
 */
#include "ui/UIUpgradeInventory.h"

#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "services/AdManager.h"
#include "ui/PanelActions.h"
#include "ui/TabPages.h"

namespace tarnel {

void UIUpgradeInventory::Create() {
    _created = true;
    if (watchAdRewardButton)
        watchAdRewardButton->onClick.AddListener([this] { OnWatchAdRewardAction(); });
    if (closeButton) closeButton->onClick.AddListener([this] { FadeHide(); });
    if (goToInventoryButton)
        goToInventoryButton->onClick.AddListener([this] { OnGoToInventoryAction(); });
}

void UIUpgradeInventory::OnEnable() {
    if (!_created) Create();
}

void UIUpgradeInventory::ResetData(const UIEventDefine::UpgradeInventory& message) {
    FadeShow();
    msg = message;
    // Asked for on opening, ahead of the press that needs the video.
    if (AdManager* ads = AdManager::Instance()) ads->CheckAds();
    UpdateInfo();
}

std::string UIUpgradeInventory::Formatted(std::string_view text) const {
    const GameUserData* record = GameDataManager::LiveRecord();
    // The arguments fill {0}, {1} and {2} in this order: places per upgrade, present size,
    // maximum. The success tip uses only the last two but keeps their numbers. Without a record
    // the present size shows as 0.
    return LocalizationUtils::GetTranslation(text, GameDataManager::InventoryUpgradeSize,
                                             record ? record->inventory_size : 0,
                                             GameDataManager::InventoryMaxSize)
        .value_or("");
}

void UIUpgradeInventory::UpdateInfo() {
    if (descText) descText->SetText(Formatted(DescText));
}

void UIUpgradeInventory::OnWatchAdRewardAction() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) return;
    // Checked before the advertisement, so that nobody watches one that can add nothing.
    if (!data->CanUpgradeInventory()) {
        ui::Tip(AtMaximumTip);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The reward comes a frame later; the places are paid even if the popup was closed.
    ads->ShowRewardAd([this, self = GetNode()->Handle()] {
        // A closed popup still has its node, so the handle holds and the reward is paid; only a
        // destroyed node drops it.
        if (self) OnWatchAdSuccess().Forget();
    });
}

engine::Task<void> UIUpgradeInventory::OnWatchAdSuccess() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) co_return;
    engine::NodeHandle self = GetNode()->Handle();
    engine::Task<int32_t> upgrading = data->UpgradeInventory();
    const int32_t added = co_await upgrading;
    // Zero places added means the maximum was reached after all. Otherwise the tip is formatted
    // after the upgrade, to show the new size.
    if (added <= 0)
        ui::Tip(AtMaximumTip);
    else
        UIEventDefine::ShowTips::SendEventMessage(Formatted(UnlockedTip));
    // The player may have closed the popup during the wait, and then there is nothing left to
    // fade.
    if (self && self->ActiveInHierarchy()) FadeHide();
}

void UIUpgradeInventory::OnGoToInventoryAction() {
    // Not awaited: the popup starts to fade without waiting for the page.
    ui::ShowTabPage(InventoryPage).Forget();
    FadeHide();
}

}  // namespace tarnel
