/*
 * Takes loot from the offered group, one piece or the whole group, and then fades the panel out.
 * Both paths keep a taking scope open across the pickup and the follow-up for what was taken, and
 * refresh the hero's equipment only when the pickup reports something equipped.
 */
#include "ui/UIChooseItem.h"

#include "engine/ui/Button.h"
#include "player/GameDataManager.h"
#include "ui/PanelActions.h"

namespace tarnel {

void UIChooseItem::Create() {
    _created = true;
    if (chooseButton) chooseButton->onClick.AddListener([this] { OnChooseAction().Forget(); });
    if (allChooseButton) allChooseButton->onClick.AddListener([this] { OnAllChooseAction(); });
}

void UIChooseItem::OnEnable() {
    if (!_created) Create();
}

void UIChooseItem::ResetData(const UIEventDefine::ChooseItem& message) {
    ShowOffer(message.itemList);
}

engine::Task<void> UIChooseItem::OnChooseAction() {
    GameDataManager* data = GameDataManager::Loaded();
    // A press does nothing without loaded data or a selected piece, while a taking is still
    // running, or once the panel is hiding.
    if (!data || !currentUserData || _taking || IsHiding()) co_return;
    TakingScope taking(_taking);
    ui::PlaySound("coin_pickup");
    engine::Task<GameDataManager::PickedItem> picking = data->PickupItem(currentUserData->uid);
    GameDataManager::PickedItem picked = co_await picking;
    engine::Task<void> telling = AfterTaking(picked.item);
    co_await telling;
    if (picked.equipped) ui::RefreshHeroEquipments();
    FadeHide();
}

engine::Task<void> UIChooseItem::OnRewardAllAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !currentUserData) co_return;
    TakingScope taking(_taking);
    ui::PlaySound("coin_pickup");
    engine::Task<GameDataManager::PickedGroup> picking =
        data->PickupItemGroup(currentUserData->group);
    GameDataManager::PickedGroup picked = co_await picking;
    // Told one after another, each awaited; the equipment refresh follows once for the whole
    // group.
    for (const auto& item : picked.items) {
        engine::Task<void> telling = AfterTaking(item);
        co_await telling;
    }
    if (picked.equipped) ui::RefreshHeroEquipments();
    FadeHide();
}

}  // namespace tarnel
