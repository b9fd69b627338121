/*
 * Shows the coins carried by the offline message and collects them through the data manager.
 * Activation only wires the buttons; ResetData then supplies the message and starts the opening
 * animation. The plain button collects with multiplier 1, the advertisement button with 2 once its
 * callback arrives, and both end in Collect, which pays, announces and closes.
 */
#include "ui/UIOfflineReward.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "services/AdManager.h"

namespace tarnel {

void UIOfflineReward::Create() {
    _created = true;
    if (rewardButton) rewardButton->onClick.AddListener([this] { OnRewardAction().Forget(); });
    if (multipleRewardButton)
        multipleRewardButton->onClick.AddListener([this] { OnMultipleRewardAction(); });
    if (closeButton) closeButton->onClick.AddListener([this] { FadeHide(); });
}

void UIOfflineReward::OnEnable() {
    if (!_created) Create();
}

void UIOfflineReward::ResetData(const UIEventDefine::OfflineReward& message) {
    FadeShow();
    msg = message;
    if (AdManager* ads = AdManager::Instance()) ads->CheckAds();
    UpdateInfo();
}

void UIOfflineReward::UpdateInfo() {
    // The amount comes from the message and is for display only; Collect announces what the bank
    // really paid.
    if (coinsText) coinsText->SetText("<sprite=0>" + engine::ToText(msg.coins));
}

engine::Task<void> UIOfflineReward::OnRewardAction() {
    return Collect(1);
}

void UIOfflineReward::OnMultipleRewardAction() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The reward comes a frame later; by then the popup may be closed or gone.
    ads->ShowRewardAd([this, self = GetNode()->Handle()] {
        // The handle is tested first, as the other call goes through the panel itself.
        if (self && self->ActiveInHierarchy()) OnWatchAdSuccess().Forget();
    });
}

engine::Task<void> UIOfflineReward::OnWatchAdSuccess() {
    return Collect(2);
}

engine::Task<void> UIOfflineReward::Collect(int multiplier) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data) co_return;
    // A second press pays nothing: the first one has moved the bank's time on.
    engine::NodeHandle self = GetNode()->Handle();
    // The payment belongs to the data manager and can finish after the popup is gone, so only the
    // closing below asks the handle.
    engine::Task<int32_t> paying = data->RewardBankOffline(multiplier);
    const int32_t coins = co_await paying;
    // A payment of 0 shows no tip, yet the popup still closes.
    if (coins > 0)
        UIEventDefine::ShowTips::SendEventMessage(
            LocalizationUtils::GetTranslation(CoinsTip, coins).value_or(""));
    if (self) FadeHide();
}

}  // namespace tarnel
