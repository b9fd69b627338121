/*
 * Shows one piece beside its values after another success, and runs the strengthening. ResetData
 * takes the piece from the message and UpdateInfo redraws everything from it; a press on the
 * strengthen button starts a coroutine that asks the data manager, then either shows the refusal
 * or redraws and tells the other screens. The shared itemUserData links these steps, and may be
 * null.
 */
#include "ui/UIStrengthenEquipment.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "player/ItemUserData.h"
#include "ui/ItemDetails.h"
#include "ui/PanelActions.h"
#include "ui/PanelText.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

namespace {
// Each value after one more success, with its increase; attack speed stays.
std::string NextAmounts(const ItemUserData& item) {
    // One line per attribute, each closed by a line break, to match the other columns. A piece
    // without attributes gives an empty text.
    std::string text;
    for (const EquipmentAttributeData& attribute :
         item.attributes.value_or(std::vector<EquipmentAttributeData>{})) {
        if (attribute.type == StatType::AttackSpeed) {
            text += engine::ToText(attribute.value) + "\n";
            continue;
        }
        // The increase is taken from the computed next value, so the two always agree: if 10 grows
        // to 12, the line shows 12 followed by a coloured (+2).
        const double next = GameDataManager::GetStengthAttributeAmount(attribute.value);
        text += engine::ToText(next) +
                LocalizationUtils::SetColor("(+" + engine::ToText(next - attribute.value) + ")",
                                            UIStrengthenEquipment::IncreaseColor) +
                "\n";
    }
    return text;
}
}  // namespace

void UIStrengthenEquipment::Create() {
    _created = true;
    if (closeButton) closeButton->onClick.AddListener([this] { FadeHide(); });
    if (strengthButton)
        strengthButton->onClick.AddListener([this] { OnStrengthAction().Forget(); });
}

void UIStrengthenEquipment::OnEnable() {
    if (!_created) Create();
}

void UIStrengthenEquipment::ResetData(const UIEventDefine::StrengthEquipment& message) {
    FadeShow();
    itemUserData = message.itemUserData;
    UpdateInfo();
}

void UIStrengthenEquipment::UpdateInfo() {
    if (itemSlot) itemSlot->SetItemData(itemUserData);
    // Stays null without a piece or without its product data; the texts below are then blanked, so
    // nothing of an earlier piece remains.
    const ItemProductData* product = itemUserData ? itemUserData->itemProductData() : nullptr;
    ui::SetText(itemTypeText,
                product ? LocalizationUtils::GetItemTypeDisplayName(product->item_type) : "");
    ui::SetText(itemNameText, product ? product->DisplayName() : "");
    ui::SetText(attributeNameText, itemUserData ? ItemDetails::AttributeNames(*itemUserData) : "");
    ui::SetText(attributeAmountText,
                itemUserData ? ItemDetails::AttributeAmounts(*itemUserData) : "");
    ui::SetText(nextAttributeAmountText, itemUserData ? NextAmounts(*itemUserData) : "");
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    // A product implies a piece, so itemUserData can be dereferenced wherever this is true.
    const bool priced = data && product;
    ui::SetText(
        strengthAmountText,
        priced ? "<sprite=0>" + engine::ToText(data->GetItemStrengthenCoins(*itemUserData)) : "");
    ui::SetText(strengthSuccessText,
                priced ? LocalizationUtils::GetTranslation(
                             SuccessRateText,
                             GameDataManager::GetItemStrengthenSuccessPercent(*itemUserData))
                             .value_or("")
                       : "");
}

engine::Task<void> UIStrengthenEquipment::OnStrengthAction() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData() || !itemUserData) co_return;
    // The popup's node may be destroyed while the coroutine waits. The handle tells whether it
    // still exists, and the copied uid lets the later steps do without the member.
    engine::NodeHandle self = GetNode()->Handle();
    const std::string uid = itemUserData->uid;
    engine::Task<std::optional<std::string>> strengthening = data->StrengthenItem(uid);
    const std::optional<std::string> refusal = co_await strengthening;
    // A value here is the reason for refusing, shown as it is; the popup stays open and unchanged.
    if (refusal) {
        ui::Tip(*refusal);
        co_return;
    }
    ui::Tip(StrengthenedTip);
    if (self) UpdateInfo();
    // A piece that is not worn concerns only the inventory list; a worn one also changes the hero
    // and the equipment view.
    if (!data->IsItemEquiped(uid)) {
        UIEventDefine::UpdateInventory::SendEventMessage();
        co_return;
    }
    // The worn piece grew: the hero carries it into the next fight.
    ui::RefreshHeroEquipments();
    UIEventDefine::UpdateEquipments::SendEventMessage();
}

}  // namespace tarnel
