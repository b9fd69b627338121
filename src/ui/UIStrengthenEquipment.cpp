#include "ui/UIStrengthenEquipment.h"

#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"
#include "player/ItemUserData.h"
#include "player/LocalizationUtils.h"
#include "ui/PanelText.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

namespace {
const ItemProductData* CatalogueEntryOf(const ItemUserData& item) {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items ? items->GetItemProductData(item.item_id) : nullptr;
}

struct AttributeColumns {
    std::string names, now, next;
};

AttributeColumns Columns(const ItemUserData& item) {
    AttributeColumns columns;
    if (!item.attributes) return columns;
    for (const EquipmentAttributeData& attribute : *item.attributes) {
        columns.names += LocalizationUtils::GetAttributeGradeDisplay(attribute.grade) +
                         LocalizationUtils::GetStatTypeDisplayName(attribute.type) + ":\n";
        columns.now += engine::ToText(attribute.value) + "\n";
        if (attribute.type == StatType::AttackSpeed) {
            columns.next += engine::ToText(attribute.value) + "\n";
            continue;
        }
        const double next = GameDataManager::GetStengthAttributeAmount(attribute.value);
        columns.next +=
            engine::ToText(next) +
            LocalizationUtils::SetColor("(+" + engine::ToText(next - attribute.value) + ")",
                                        UIStrengthenEquipment::IncreaseColor) +
            "\n";
    }
    return columns;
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
    const ItemProductData* product = itemUserData ? CatalogueEntryOf(*itemUserData) : nullptr;
    ui::SetText(itemTypeText,
                product ? LocalizationUtils::GetItemTypeDisplayName(product->item_type) : "");
    ui::SetText(itemNameText, product ? product->DisplayName() : "");
    const AttributeColumns columns = itemUserData ? Columns(*itemUserData) : AttributeColumns{};
    ui::SetText(attributeNameText, columns.names);
    ui::SetText(attributeAmountText, columns.now);
    ui::SetText(nextAttributeAmountText, columns.next);
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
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
    engine::NodeHandle self = GetNode()->Handle();
    const std::string uid = itemUserData->uid;
    engine::Task<std::optional<std::string>> strengthening = data->StrengthenItem(uid);
    const std::optional<std::string> refusal = co_await strengthening;
    if (refusal) {
        ui::ShowTip(*refusal);
        co_return;
    }
    ui::ShowTip(StrengthenedTip);
    if (self) UpdateInfo();
    if (!data->IsItemEquiped(uid)) {
        UIEventDefine::UpdateInventory::SendEventMessage();
        co_return;
    }
    // The worn piece grew: the hero carries it into the next fight.
    if (MapManager* map = MapManager::Instance; map && map->Hero)
        map->Hero->UpdateEquipments(false);
    UIEventDefine::UpdateEquipments::SendEventMessage();
}

}  // namespace tarnel
