/*
 * Fills a row of slots with the offered items and shows the selected one against the piece worn
 * for the same item type. ShowOffer stores the list and selects slot 0 itself; later selections
 * arrive through the slots' toggle callbacks. Both routes end in UpdateInfo, which sets the
 * current item fields before ShowWornComparison reads them. Take-all makes its checks here and
 * leaves the pickup to the derived class's OnRewardAllAction once the advertisement reports
 * success. AfterTaking announces one taken piece and may sell it at once.
 */
#include "ui/UILootPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/GameDataManager.h"
#include "player/ItemProductData.h"
#include "services/AdManager.h"
#include "ui/PanelActions.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

void UILootPanel::ShowOffer(const UIEventDefine::ItemList& items) {
    FadeShow();
    _taking = false;
    itemList = items;
    // Slots and items need not match in number: with 4 slots and 2 items, slots 2 and 3 are
    // hidden. The type texts may be fewer than the slots, hence their own bounds checks.
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        UIItemSlot* slot = itemSlots[i];
        const bool offeredHere = i < itemList.size();
        slot->GetNode()->SetActive(offeredHere);
        if (i < itemTypeTexts.size()) itemTypeTexts[i]->GetNode()->SetActive(offeredHere);
        if (!offeredHere) continue;
        slot->SetItemData(itemList[i]);
        slot->OnToggleValueChangedAction = [this](bool isOn, const auto& item) {
            UpdateInfo(isOn, item);
        };
        if (i < itemTypeTexts.size())
            itemTypeTexts[i]->SetText(
                LocalizationUtils::GetItemTypeDisplayName(itemList[i]->item_type()));
    }
    if (itemList.empty() || itemSlots.empty()) return;
    // The toggle is set silently and UpdateInfo called directly, so the first piece is shown once,
    // even when the toggle was already on from an earlier offer.
    itemSlots[0]->toggle->SetIsOnWithoutNotify(true);
    UpdateInfo(true, itemList[0]);
}

void UILootPanel::UpdateInfo(bool isOn, const std::shared_ptr<ItemUserData>& item) {
    // A slot turning off reports too; ignoring it keeps the last selected piece on display.
    if (!isOn || !item) return;
    engine::Log::Info("UpdateInfo");
    currentUserData = item;
    currentProductData = item->itemProductData();
    ItemDetails::Show(offered, item);
    if (!currentProductData || !ItemDetails::IsEquipment(*item)) return;
    ShowWornComparison();
}

void UILootPanel::ShowWornComparison() {
    GameDataManager* data = GameDataManager::Loaded();
    equipUserData = data ? data->GetEquipmentUserData(currentProductData->item_type) : nullptr;
    equipProductData = equipUserData ? equipUserData->itemProductData() : nullptr;
    // Compared by uid, since the offered piece can be the very one worn. That leaves three cases:
    // nothing worn, the same piece (no comparison), and another piece worn, the only case that
    // opens the current panel.
    const bool otherWorn = equipUserData && equipUserData->uid != currentUserData->uid;
    if (current.panel) current.panel->SetActive(otherWorn);
    if (!equipUserData) {
        ItemDetails::ShowAgainstEmptySlot(compare, *currentUserData);
    } else if (!otherWorn) {
        ItemDetails::Hide(compare);
    } else {
        ItemDetails::Show(current, equipUserData);
        ItemDetails::ShowAgainst(compare, *equipUserData, *currentUserData);
    }
}

void UILootPanel::OnAllChooseAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || _taking || IsHiding()) return;
    // Checked before the advertisement starts, so a refused player has not watched one for
    // nothing.
    if (data->IsInventoryFull(TakeAllRoom)) {
        ui::Tip(NoRoomTip);
        if (data->CanUpgradeInventory()) UIEventDefine::UpgradeInventory::SendEventMessage();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The reward comes a frame later; by then the panel may be gone.
    ads->ShowRewardAd([this, self = GetNode()->Handle()] {
        // The handle must be tested before any member is touched. The press-time checks are
        // repeated because a close or another pickup may have begun meanwhile.
        if (self && self->ActiveInHierarchy() && !IsHiding() && !_taking)
            OnRewardAllAction().Forget();
    });
}

// Static, with the item held by value: the coroutine keeps the piece alive across the sale and
// needs no panel, which may close before the coins arrive.
engine::Task<void> UILootPanel::AfterTaking(std::shared_ptr<ItemUserData> item) {
    const ItemProductData* product = item->itemProductData();
    ui::Tip("获得{0}", product ? product->DisplayName() : "");
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !product || !ItemDetails::IsEquipment(*item)) co_return;
    const int32_t autoSell = data->gameUserData()->auto_sell;
    // A negative setting turns auto-sale off. Otherwise it is the highest rarity sold: with 2, a
    // piece of rarity 2 is sold and one of rarity 3 is kept.
    if (autoSell < 0 || static_cast<int32_t>(product->rarity) > autoSell) co_return;
    engine::Task<int32_t> selling = data->SaleItem(item->uid);
    const int32_t coins = co_await selling;
    ui::Tip("自动出售获得{0}金币", coins);
}

}  // namespace tarnel
