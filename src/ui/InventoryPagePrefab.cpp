/*
 * Fills an existing page node with the equipment slots, the stats box and the inventory grid's
 * header and parent. BuildInventoryPage adds the UIPanelInventory component, and three helpers
 * create the widgets and store them in its fields. The grid is left without item slots: this code
 * only prepares the node, the toggle group and the background area they need. The page is inactive
 * during the wiring and afterwards returns to the state it came in.
 */
#include "ui/InventoryPagePrefab.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "model/Enums.h"
#include "model/LocalizationUtils.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/UIPanelInventory.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

// Four columns give x = -440, -292, -144 and 4, so the last slot ends at 4 + 62 = 66, clear of the
// stats box that starts at 300 - 210 = 90. A row step of 172 leaves room for the label under each
// slot.
constexpr float kEquipSide = 124, kEquipSpacingX = 148, kEquipSpacingY = 172;
constexpr float kEquipLeft = -440, kEquipTop = 740;
constexpr int kEquipColumns = 4;
constexpr Vec2 kStatsCenter{300, 560}, kStatsSize{420, 500};
constexpr float kAreaTop = 290, kGridHeaderY = 225, kGridTop = 170;

// Sprite names spell the shield the usual way.
std::string OutlineOf(ItemType type) {
    // Only the sprite path is respelled, giving "Equip/Shield_1_Common". The node names below keep
    // whatever EnumName returns.
    const std::string name = type == ItemType::Sheild ? "Shield" : EnumName(type);
    return "Equip/" + name + "_1_Common";
}

void AddEquipmentSlots(engine::Node* page, UIPanelInventory* inventory) {
    // Slots are appended in the order of the enum values, so a slot's index in equipmentSlots is
    // its ItemType as a number. Slot 5, for instance, is in column 1 of row 1, at (-292, 568).
    for (int i = 0; i < static_cast<int>(ItemType::EquipmentSlotCount); ++i) {
        const auto type = static_cast<ItemType>(i);
        const Vec2 at{kEquipLeft + kEquipSpacingX * static_cast<float>(i % kEquipColumns),
                      kEquipTop - kEquipSpacingY * static_cast<float>(i / kEquipColumns)};
        inventory->equipmentSlots.push_back(
            BuildItemSlot(page, "Equipment_" + EnumName(type), at, kEquipSide, OutlineOf(type)));
        engine::Node* label =
            ui::Child(page, "EquipmentLabel_" + EnumName(type), {at.x, at.y - 84}, {140, 36});
        ui::AddText(label, LocalizationUtils::GetItemTypeDisplayName(type), 26,
                    TextAlignment::MiddleCenter);
        label->SetColor(ui::kMuted);
    }
}

void AddStats(engine::Node* page, UIPanelInventory* inventory) {
    engine::Node* box = ui::Child(page, "Stats", kStatsCenter, kStatsSize);
    ui::AddImage(box, "UI/Section");
    engine::Node* title = ui::Child(box, "Title", {0, kStatsSize.y / 2 - 40}, {360, 56});
    ui::AddText(title, "人物属性", 38, TextAlignment::MiddleCenter, true);
    title->SetColor(ui::kGold);
    const Vec2 column{170, 400};
    // Names and values are two separate texts. Equal box height, centre and font size keep line n
    // of one beside line n of the other, so change them in pairs.
    inventory->statNameText = ui::AddText(ui::Child(box, "StatNameText", {-95, -30}, column), "",
                                          32, TextAlignment::UpperLeft);
    inventory->statNameText->GetNode()->SetColor(ui::kMuted);
    inventory->statValueText = ui::AddText(ui::Child(box, "StatValueText", {95, -30}, column), "",
                                           32, TextAlignment::UpperRight, true);
}

void AddGrid(engine::Node* page, UIPanelInventory* inventory) {
    // The page sizes the area to the grid's rows.
    inventory->gridArea = ui::Child(page, "InventoryArea", {0, kAreaTop}, {1040, 0});
    // With the pivot on the top edge, y = 290 stays the top of the area and a greater height
    // extends it downwards only. The height is still 0 here, so changing the pivot does not shift
    // the area.
    inventory->gridArea->SetPivot({0.5f, 1});
    ui::AddImage(inventory->gridArea, "UI/Section");
    engine::Node* title = ui::Child(page, "InventoryTitle", {-400, kGridHeaderY}, {200, 70});
    ui::AddText(title, "背包", 44, TextAlignment::MiddleLeft, true);
    title->SetColor(ui::kGold);
    inventory->capacityText =
        ui::AddText(ui::Child(page, "CapacityText", {-190, kGridHeaderY}, {220, 60}), "", 36,
                    TextAlignment::MiddleLeft, true);
    inventory->oneKeySaleButton = ui::AddButton(page, "OneKeySaleButton", {350, kGridHeaderY},
                                                {280, 84}, "UI/ButtonGold", "一键出售", 38);
    // The height of 10 is only a placeholder, as the grid has no rows yet.
    inventory->inventoryGrid = ui::Child(page, "InventoryGrid", {0, kGridTop}, {1000, 10});
    inventory->inventoryToggleGroup = inventory->inventoryGrid->AddComponent<engine::ToggleGroup>();
    // A pressed slot may be pressed again once its window is closed.
    inventory->inventoryToggleGroup->allowSwitchOff = true;
}
}  // namespace

UIPanelInventory* BuildInventoryPage(engine::Node* page) {
    // The page hides the board and takes the clicks meant for it.
    ui::AddImage(page, "UI/Background", true);
    engine::Node* heading = ui::Child(page, "Title", {0, 895}, {600, 80});
    ui::AddText(heading, "装备", 52, TextAlignment::MiddleCenter, true);
    heading->SetColor(ui::kGold);
    // Wired while inactive: its first activation is its creation.
    const bool active = page->ActiveSelf();
    // Forced off even if the page is showing, since adding the component to an active page would
    // start it with null fields.
    page->SetActive(false);
    auto* inventory = page->AddComponent<UIPanelInventory>();
    AddEquipmentSlots(page, inventory);
    AddStats(page, inventory);
    AddGrid(page, inventory);
    // Restores the caller's choice instead of always activating: a page that arrives hidden stays
    // hidden, and its component first runs when the page is opened.
    page->SetActive(active);
    return inventory;
}

}  // namespace tarnel
