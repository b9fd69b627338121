/*
 * Builds two loot popups from one shared layout. Each builder makes an inactive root, adds its own
 * panel component and passes it to AddOffer as a UILootPanel, which fills the common fields:
 * backdrop, panel, worn side, slots and offered side. The builder then adds its buttons under the
 * panel AddOffer stored, so that call must come first. The caller owns the returned root, and the
 * component's pointers lead into that tree.
 */
#include "ui/LootPanelPrefabs.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/IconButton.h"
#include "ui/ItemDetailPrefab.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/UIChooseItem.h"
#include "ui/UIItemSlot.h"
#include "ui/UIPremiumTreasure.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kPanelSize{980, 1860};
constexpr Vec2 kCurrentSize{920, 500}, kOfferedSize{920, 700};
// Centres chosen so that the bands stack with 10 units between them: title 820 to 910, worn side
// 310 to 810, slots 50 to 300, offered side -660 to 40. Changing one height means moving its
// neighbours.
constexpr float kTitleY = 865, kLootCurrentY = 560, kSlotsY = 175, kOfferedY = -310,
                kButtonsY = -790;
constexpr float kLootSlotSide = 170, kSlotGap = 250;
constexpr Vec2 kLootButtonSize{400, 124};

// The frame shared by both popups: dim, panel, title, the worn piece above
// the row of offered pieces, and the selected piece below them.
void AddOffer(UILootPanel* loot, engine::Node* root, const char* title, int slots) {
    loot->bg = ui::Child(root, "bg", {0, 0}, root->Size());
    ui::AddImage(loot->bg, "", true);
    loot->bg->SetColor(engine::Color::Clear());
    loot->panel = ui::Child(root, "Panel", {0, 0}, kPanelSize);
    ui::AddImage(loot->panel, "UI/Panel", true);
    engine::Node* heading = ui::Child(loot->panel, "Title", {0, kTitleY}, {760, 90});
    ui::AddText(heading, title, 58, TextAlignment::MiddleCenter, true);
    heading->SetColor(ui::kGold);

    // Seen while nothing else is worn in the selected piece's slot.
    engine::Node* none = ui::Child(loot->panel, "NoneWorn", {0, kLootCurrentY}, kCurrentSize);
    ui::AddImage(none, "UI/Section");
    ui::AddText(ui::Child(none, "Text", {0, 0}, {800, 80}), "该部位尚未穿戴装备", 38,
                TextAlignment::MiddleCenter)
        ->GetNode()
        ->SetColor(ui::kMuted);
    // Has the same place and size as the notice and is added after it, so it covers the notice
    // while shown.
    loot->current = BuildWornSide(loot->panel, {0, kLootCurrentY}, kCurrentSize).view;

    engine::Node* row = ui::Child(loot->panel, "ItemSlots", {0, kSlotsY}, {kPanelSize.x, 250});
    auto* group = row->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < slots; ++i) {
        // Centres the row for any count: three slots stand at -250, 0 and 250, a single one at 0.
        // Dividing by 2.f keeps the half steps an even count needs.
        const float x = (static_cast<float>(i) - (slots - 1) / 2.f) * kSlotGap;
        UIItemSlot* slot =
            BuildItemSlot(row, "ItemSlot_" + std::to_string(i), {x, 30}, kLootSlotSide);
        // One group for the whole row, so that its slots act as a single choice.
        slot->toggle->SetGroup(group);
        loot->itemSlots.push_back(slot);
        engine::Node* type =
            ui::Child(row, "ItemTypeText_" + std::to_string(i), {x, -90}, {220, 50});
        // Pushed in the same pass as the slot, so index i means the same piece in itemSlots and
        // itemTypeTexts.
        loot->itemTypeTexts.push_back(ui::AddText(type, "", 32, TextAlignment::MiddleCenter));
        type->SetColor(ui::kMuted);
    }
    ItemDetailSide offered = BuildItemDetailSide(loot->panel, "Offered Panel", {0, kOfferedY},
                                                 kOfferedSize, false, true);
    // The comparison arrows are kept for this side only; from the worn side just the view is
    // taken.
    loot->offered = offered.view;
    loot->compare = offered.arrows;
}
}  // namespace

std::unique_ptr<engine::Node> BuildChooseItem() {
    auto root = ui::Screen("ChooseItem");
    // Wired while inactive: the pool's spawn activates it, and that is its creation.
    root->SetActive(false);
    auto* choose = root->AddComponent<UIChooseItem>();
    AddOffer(choose, root.get(), "选择一件装备", 3);
    // At 400 wide and 215 off centre, the two buttons leave 30 between them.
    choose->chooseButton = ui::AddButton(choose->panel, "ChooseButton", {-215, kButtonsY},
                                         kLootButtonSize, "UI/ButtonGreen", "选择", 50);
    choose->allChooseButton =
        ui::AddIconButton(choose->panel, "AllChooseButton", {215, kButtonsY}, kLootButtonSize,
                          "UI/ButtonGold", "UI/AdSmall", "全部领取", 46);
    return root;
}

std::unique_ptr<engine::Node> BuildPremiumTreasure() {
    auto root = ui::Screen("PremiumTreasure");
    // Inactive for the same reason as in BuildChooseItem: the first activation must find the
    // fields filled.
    root->SetActive(false);
    auto* premium = root->AddComponent<UIPremiumTreasure>();
    AddOffer(premium, root.get(), "极品宝箱", 1);
    premium->chooseButton =
        ui::AddIconButton(premium->panel, "ChooseButton", {0, kButtonsY}, {520, 124},
                          "UI/ButtonGold", "UI/AdSmall", "看广告领取", 46);
    premium->closeButton = ui::AddButton(premium->panel, "CloseButton", {420, kTitleY}, {84, 84},
                                         "UI/CloseButton", "×", 48);
    return root;
}

}  // namespace tarnel
