/*
 * Fills a fixed row of equipment slots and a growing grid of bag slots from the player's record,
 * and writes the hero's stats beside them. Enabling the page draws everything and then listens for
 * inventory and equipment events, each of which redraws its own part. Both kinds of slot go
 * through ShowInSlot, which routes a press back to the page and on to the item window as an event.
 * A one-key sale ends by sending the inventory event, so the page redraws by the same path as for
 * any other change.
 */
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
// The order must match the values formatted in UpdateStatsInfo, because names and values are two
// separate texts lined up row by row. Dodge stays last: it is the one name written without a line
// break.
constexpr StatType kShownStats[] = {StatType::Hp,          StatType::Attack, StatType::Defense,
                                    StatType::AttackSpeed, StatType::Crit,   StatType::CritDamage,
                                    StatType::Hit,         StatType::Dodge};

// A piece of the bag with its catalogue entry, looked up once for the sort and the slot.
struct Shelved {
    // Both members are null for an empty slot, which is how Shelved{} clears one.
    const ItemProductData* product = nullptr;
    std::shared_ptr<ItemUserData> item;
};

// The bag's order (ItemUserData::CompareTo), looking each item's catalogue
// entry up once instead of twice in every comparison.
std::vector<Shelved> Shelve(const ItemUserDataList& items) {
    // Every entry of the list must be non-null, as its catalogue entry is read at once. The sort
    // is stable, so items that compare equal keep their order in the list and do not swap places
    // between redraws.
    std::vector<Shelved> shelf;
    shelf.reserve(items.size());
    for (const auto& item : items) shelf.push_back({item->itemProductData(), item});
    std::stable_sort(shelf.begin(), shelf.end(), [](const Shelved& a, const Shelved& b) {
        return ItemUserData::CompareProducts(a.product, b.product) < 0;
    });
    return shelf;
}

// Clears the selection silently before the new item goes in, so a redraw does not count as a
// press. The callback is set only the first time; it receives the item with each call and so stays
// right when the slot is refilled.
void ShowInSlot(UIItemSlot* slot, Shelved shown, UIPanelInventory* page) {
    slot->toggle->SetIsOnWithoutNotify(false);
    slot->SetItemData(std::move(shown.item), shown.product);
    if (slot->OnToggleValueChangedAction) return;
    slot->OnToggleValueChangedAction = [page](bool isOn, const auto& item) {
        page->OnToggleValueChangedAction(isOn, item);
    };
}
}  // namespace

void UIPanelInventory::Create() {
    _created = true;
    if (oneKeySaleButton)
        oneKeySaleButton->onClick.AddListener([this] { OnOneKeySaleAction().Forget(); });
}

// An inactive page only stores the board, since enabling it redraws the stats anyway.
void UIPanelInventory::FollowBoard(std::weak_ptr<MapManager> board) {
    _board = std::move(board);
    if (IsActiveAndEnabled()) UpdateStatsInfo();
}

// The listeners are added last, after a full redraw, and removed in OnDisable. Without loaded data
// the method stops before adding them.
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

// A slot stays selected while the item window is open and is cleared on the first update after it
// closes. The change is silent, so clearing does not run the press callback.
void UIPanelInventory::Update(float) {
    if (engine::WindowManager::Get().IsOpen<UIItemInfo>()) return;
    for (const auto* slots : {&equipmentSlots, &inventorySlots})
        for (UIItemSlot* slot : *slots)
            if (slot->toggle->IsOn()) slot->toggle->SetIsOnWithoutNotify(false);
}

// Asks for a frame only when Update would have something to clear: the window is closed and at
// least one slot is still on.
engine::Due UIPanelInventory::NextUpdate() const {
    if (engine::WindowManager::Get().IsOpen<UIItemInfo>()) return engine::Due::Never();
    for (const auto* slots : {&equipmentSlots, &inventorySlots})
        for (const UIItemSlot* slot : *slots)
            if (slot->toggle->IsOn()) return engine::Due::Now();
    return engine::Due::Never();
}

// Adds only the missing slots: going from 40 to a capacity of 56 builds Slot_40 to Slot_55. A
// smaller capacity changes nothing, and slots beyond the items are shown empty.
void UIPanelInventory::GrowGrid(int capacity) {
    if (!inventoryGrid || static_cast<int>(inventorySlots.size()) >= capacity) return;
    while (static_cast<int>(inventorySlots.size()) < capacity) {
        UIItemSlot* slot = BuildItemSlot(
            inventoryGrid, "Slot_" + std::to_string(inventorySlots.size()), {0, 0}, gridSlotSide);
        slot->toggle->SetGroup(inventoryToggleGroup);
        inventorySlots.push_back(slot);
    }
    // New slots are all built at the origin, and crossing 56 changes the columns for the old ones
    // too, so the whole grid is laid out again.
    LayOutGrid();
}

// Keeps the grid's width constant. With 56 slots there are 8 columns, 124 apart at scale 1,
// starting at x = -434. With 60 there are 10 columns: the spacing becomes 124 * 8 / 10 = 99.2, the
// scale 0.8 and the first x -446.4.
void UIPanelInventory::LayOutGrid() {
    const int count = static_cast<int>(inventorySlots.size());
    const int columns = count <= WideColumns * WideRows ? WideColumns : NarrowColumns;
    const float spacing = gridSpacing * WideColumns / columns;
    const float scale = spacing / gridSpacing;
    const float left = -spacing * static_cast<float>(columns - 1) / 2;
    for (int i = 0; i < count; ++i) {
        engine::Node* node = inventorySlots[static_cast<size_t>(i)]->GetNode();
        // Rows run downwards, with the first row's centre half a spacing below the grid's origin
        // so that its slots hang beneath it.
        node->SetLocalPosition({left + spacing * static_cast<float>(i % columns),
                                -spacing * (static_cast<float>(i / columns) + 0.5f), 0});
        node->SetLocalScale(scale);
    }
    if (!gridArea) return;
    // Rounds up so that a partly filled row counts: 57 slots in 10 columns give 66 / 10 = 6 rows.
    const int rows = (count + columns - 1) / columns;
    // The gap from the top of the box to the grid's origin, added to the height so that the box
    // reaches the last row with a margin of 10. It relies on both nodes being placed in the same
    // parent space.
    const float below = gridArea->LocalPosition().y - inventoryGrid->LocalPosition().y;
    gridArea->SetSize({gridArea->Size().x, below + spacing * static_cast<float>(rows) + 10});
}

void UIPanelInventory::UpdateEquipmentData() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return;
    const auto& slots = data->gameUserData()->equipment_slots;
    // Stops at the shorter of the two lists, so neither the wired slots nor the record is read
    // past its end.
    for (size_t i = 0; i < std::min(equipmentSlots.size(), slots.size()); ++i) {
        // An empty id means nothing is worn there; it gives a null item and so an empty slot.
        auto worn = slots[i].empty() ? nullptr : data->GetItemUserData(slots[i]);
        const ItemProductData* product = worn ? worn->itemProductData() : nullptr;
        ShowInSlot(equipmentSlots[i], {product, std::move(worn)}, this);
    }
    // The stats are redrawn along with the equipment, so an equipment event refreshes both.
    UpdateStatsInfo();
}

void UIPanelInventory::UpdateInventoryData() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return;
    GrowGrid(data->gameUserData()->inventory_size);
    const std::vector<Shelved> shelf = Shelve(data->GetNotEquipInventoryItems());
    // Goes through every slot, not every item: slots past the end of the shelf are cleared, which
    // removes items that were sold or put on.
    for (size_t i = 0; i < inventorySlots.size(); ++i)
        ShowInSlot(inventorySlots[i], i < shelf.size() ? shelf[i] : Shelved{}, this);
    if (capacityText)
        capacityText->SetText(engine::Format("{0}/{1}", static_cast<int>(shelf.size()),
                                             data->gameUserData()->inventory_size));
}

void UIPanelInventory::UpdateStatsInfo() {
    std::string names;
    for (StatType type : kShownStats)
        names += LocalizationUtils::GetStatTypeDisplayName(type) +
                 (type == StatType::Dodge ? ":" : ":\n");
    if (statNameText) statNameText->SetText(names);
    // Locking keeps the board, and with it the hero, alive while the stats are read. Without a
    // hero the names stay and the values are blanked, so no old numbers remain.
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
    // Deselecting, or pressing an empty slot, opens nothing.
    if (isOn && item) UIEventDefine::ShowItemInfo::SendEventMessage(item);
}

// The sign of the result picks the message: negative means no threshold is set, 0 that nothing was
// sold, and a positive number is the coins earned. Only a real sale sends the event that redraws
// the bag. Nothing after the wait touches the page itself.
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
