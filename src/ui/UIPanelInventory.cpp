#include "ui/UIPanelInventory.h"

#include <algorithm>

#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/GameDataManager.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/PanelActions.h"
#include "ui/UIItemInfo.h"
#include "ui/UIItemSlot.h"

namespace tarnel {

namespace {
constexpr StatType kShownStats[] = {StatType::Hp,          StatType::Attack, StatType::Defense,
                                    StatType::AttackSpeed, StatType::Crit,   StatType::CritDamage,
                                    StatType::Hit,         StatType::Dodge};

// The bag's order (ItemUserData::CompareTo), looking each item's catalogue
// entry up once instead of twice in every comparison.
void SortForShelf(ItemUserDataList& items) {
    std::vector<std::pair<const ItemProductData*, std::shared_ptr<ItemUserData>>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.emplace_back(item->itemProductData(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return ItemUserData::CompareProducts(a.first, b.first) < 0;
    });
    for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

void ShowInSlot(UIItemSlot* slot, std::shared_ptr<ItemUserData> item, UIPanelInventory* page) {
    slot->toggle->SetIsOnWithoutNotify(false);
    slot->SetItemData(std::move(item));
    slot->OnToggleValueChangedAction = [page](bool isOn, const auto& shown) {
        page->OnToggleValueChangedAction(isOn, shown);
    };
}
}  // namespace

void UIPanelInventory::Create() {
    _created = true;
    if (oneKeySaleButton)
        oneKeySaleButton->onClick.AddListener([this] { OnOneKeySaleAction().Forget(); });
}

void UIPanelInventory::FollowBoard(std::weak_ptr<MapManager> board) {
    _board = std::move(board);
    if (IsActiveAndEnabled()) UpdateStatsInfo();
}

void UIPanelInventory::OnEnable() {
    if (!_created) Create();
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return;
    GrowGrid(data->gameUserData()->inventory_size);
    UpdateEquipmentData();
    UpdateInventoryData();
    _eventGroup.AddListener<UIEventDefine::UpdateInventory>(
        [this](const engine::IEventMessage&) { UpdateInventoryData(); });
    _eventGroup.AddListener<UIEventDefine::UpdateEquipments>(
        [this](const engine::IEventMessage&) { UpdateEquipmentData(); });
}

void UIPanelInventory::OnDisable() {
    _eventGroup.RemoveAllListener();
}

void UIPanelInventory::Update(float) {
    if (engine::WindowManager::Get().IsOpen<UIItemInfo>()) return;
    for (const auto* slots : {&equipmentSlots, &inventorySlots})
        for (UIItemSlot* slot : *slots)
            if (slot->toggle->IsOn()) slot->toggle->SetIsOnWithoutNotify(false);
}

engine::Due UIPanelInventory::NextUpdate() const {
    if (engine::WindowManager::Get().IsOpen<UIItemInfo>()) return engine::Due::Never();
    for (const auto* slots : {&equipmentSlots, &inventorySlots})
        for (const UIItemSlot* slot : *slots)
            if (slot->toggle->IsOn()) return engine::Due::Now();
    return engine::Due::Never();
}

void UIPanelInventory::GrowGrid(int capacity) {
    if (!inventoryGrid || static_cast<int>(inventorySlots.size()) >= capacity) return;
    while (static_cast<int>(inventorySlots.size()) < capacity) {
        UIItemSlot* slot = BuildItemSlot(
            inventoryGrid, "Slot_" + std::to_string(inventorySlots.size()), {0, 0}, gridSlotSide);
        slot->toggle->SetGroup(inventoryToggleGroup);
        inventorySlots.push_back(slot);
    }
    LayOutGrid();
}

void UIPanelInventory::LayOutGrid() {
    const int count = static_cast<int>(inventorySlots.size());
    const int columns = count <= WideColumns * WideRows ? WideColumns : NarrowColumns;
    const float spacing = gridSpacing * WideColumns / columns;
    const float scale = spacing / gridSpacing;
    const float left = -spacing * static_cast<float>(columns - 1) / 2;
    for (int i = 0; i < count; ++i) {
        engine::Node* node = inventorySlots[static_cast<size_t>(i)]->GetNode();
        node->SetLocalPosition({left + spacing * static_cast<float>(i % columns),
                                -spacing * (static_cast<float>(i / columns) + 0.5f), 0});
        node->SetLocalScale(scale);
    }
    if (!gridArea) return;
    const int rows = (count + columns - 1) / columns;
    const float below = gridArea->LocalPosition().y - inventoryGrid->LocalPosition().y;
    gridArea->SetSize({gridArea->Size().x, below + spacing * static_cast<float>(rows) + 10});
}

void UIPanelInventory::UpdateEquipmentData() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return;
    const auto& slots = data->gameUserData()->equipment_slots;
    for (size_t i = 0; i < std::min(equipmentSlots.size(), slots.size()); ++i)
        ShowInSlot(equipmentSlots[i], slots[i].empty() ? nullptr : data->GetItemUserData(slots[i]),
                   this);
    UpdateStatsInfo();
}

void UIPanelInventory::UpdateInventoryData() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return;
    GrowGrid(data->gameUserData()->inventory_size);
    ItemUserDataList items = data->GetNotEquipInventoryItems();
    SortForShelf(items);
    for (size_t i = 0; i < inventorySlots.size(); ++i)
        ShowInSlot(inventorySlots[i], i < items.size() ? items[i] : nullptr, this);
    if (capacityText)
        capacityText->SetText(engine::Format("{0}/{1}", static_cast<int>(items.size()),
                                             data->gameUserData()->inventory_size));
}

void UIPanelInventory::UpdateStatsInfo() {
    std::string names;
    for (StatType type : kShownStats)
        names += LocalizationUtils::GetStatTypeDisplayName(type) +
                 (type == StatType::Dodge ? ":" : ":\n");
    if (statNameText) statNameText->SetText(names);
    const auto board = _board.lock();
    const Hero* hero = board ? board->Hero.get() : nullptr;
    if (!statValueText) return;
    if (!hero) {
        statValueText->SetText("");
        return;
    }
    statValueText->SetText(engine::Format("{0}\n{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}",
                                          hero->MaxHealth(), hero->Attack(), hero->Defense(),
                                          hero->AttackSpeed(), hero->Crit(), hero->CirtDamage(),
                                          hero->Hit(), hero->Dodge()));
}

void UIPanelInventory::OnToggleValueChangedAction(bool isOn,
                                                  const std::shared_ptr<ItemUserData>& item) {
    if (isOn && item) UIEventDefine::ShowItemInfo::SendEventMessage(item);
}

engine::Task<void> UIPanelInventory::OnOneKeySaleAction() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) co_return;
    engine::Task<int32_t> selling = data->OneKeySaleItem();
    const int32_t coins = co_await selling;
    if (coins < 0) {
        ui::Tip(NoThresholdTip);
    } else if (coins > 0) {
        ui::Tip(SoldTip, coins);
        UIEventDefine::UpdateInventory::SendEventMessage();
    } else {
        ui::Tip(NothingSoldTip);
    }
}

}  // namespace tarnel
