/*
 * Buttons are wired once, on the first activation; each offer then arrives through ResetData.
 * Taking the rewards runs as a coroutine that collects the items one after another, restarts the
 * countdown and fades the popup out, while _taking blocks the close button.
 */
#include "ui/UIPremiumTreasure.h"

#include "engine/ui/Button.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"
#include "services/AdManager.h"
#include "ui/PanelActions.h"

namespace tarnel {

void UIPremiumTreasure::Create() {
    _created = true;
    if (chooseButton) chooseButton->onClick.AddListener([this] { OnAllChooseAction(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseAction(); });
}

void UIPremiumTreasure::OnEnable() {
    if (!_created) Create();
}

void UIPremiumTreasure::ResetData(const UIEventDefine::PremiumTreasure& message) {
    ShowOffer(message.itemList);
    // So that a video is ready when the player asks for one.
    if (AdManager* ads = AdManager::Instance()) ads->CheckAds();
}

engine::Task<void> UIPremiumTreasure::OnRewardAllAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) co_return;
    TakingScope taking(_taking);
    ui::PlaySound("coin_pickup");
    // A copy, because the loop suspends at each co_await and a new offer arriving meanwhile could
    // change the member.
    const UIEventDefine::ItemList items = itemList;
    for (const auto& item : items) {
        engine::Task<GameDataManager::PickedItem> picking = data->PickupItem(item);
        GameDataManager::PickedItem picked = co_await picking;
        engine::Task<void> telling = AfterTaking(picked.item);
        co_await telling;
        if (picked.equipped) ui::RefreshHeroEquipments();
    }
    // Stamped only after the last item is in, so closing without taking leaves the countdown
    // untouched.
    if (TimeManager* time = TimeManager::Instance())
        data->gameUserData()->premium_treasure_time = time->GetCurrentTime();
    FadeHide();
}

void UIPremiumTreasure::OnCloseAction() {
    if (!_taking) FadeHide();
}

}  // namespace tarnel
