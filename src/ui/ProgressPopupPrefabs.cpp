/*
 * Builds three progression popups on one common frame. Each builder makes a screen root and calls
 * AddFrame, which leaves the root inactive, adds the panel component and sets its backdrop, panel
 * and close button. The builder then fills the panel from top to bottom and stores each text or
 * button that changes later in the component. Amounts, levels and attributes start as empty
 * strings, so the popup has to be filled before it is shown.
 */
#include "ui/ProgressPopupPrefabs.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/ItemManager.h"
#include "ui/IconButton.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/PopupFrame.h"
#include "ui/UIItemSlot.h"
#include "ui/UILuckyPanel.h"
#include "ui/UIStrengthenEquipment.h"
#include "ui/UIUpgradeInventory.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;
using ui::kGold;
using ui::kMuted;

// White at 14 of 255, about 5% opaque: a faint band that lets the panel show through.
constexpr engine::Color kStripe = engine::Color::Rgb(255, 255, 255, 14);

// The common frame and a close button in its top right corner.
template <typename Panel>
Panel* AddFrame(engine::Node* root, Vec2 size, const char* emblem, const char* title) {
    // Panel needs a `closeButton` field besides those the popup frame asks for. For a 900 × 1240
    // panel the button's centre is {390, 560}, which leaves 18 between its edges and the panel's.
    auto* popup = ui::AddPopupFrame<Panel>(root, size, emblem, title);
    popup->closeButton =
        ui::AddButton(popup->panel, "CloseButton", {size.x / 2 - 60, size.y / 2 - 60}, {84, 84},
                      "UI/CloseButton", "×", 48);
    return popup;
}

// An icon and an amount side by side, centred on `x`.
engine::Text* AddAmount(engine::Node* parent, const char* name, Vec2 position, const char* caption,
                        const char* icon) {
    // The parts fill the 380 wide row: caption from -190 to -50, icon from -48 to 8, number from
    // 10 to 190. The caption is right-aligned and the number left-aligned, so both stay close to
    // the icon whatever their length. Only the number is returned, as the caption stays fixed.
    engine::Node* row = ui::Child(parent, name, position, {380, 70});
    ui::AddLabel(row, "Caption", {-120, 0}, {140, 70}, caption, 38, kMuted,
                 TextAlignment::MiddleRight);
    ui::AddImage(ui::Child(row, "Icon", {-20, 0}, {56, 56}), icon);
    return ui::AddLabel(row, "Text", {100, 0}, {180, 70}, "", 44, engine::Color::White(),
                        TextAlignment::MiddleLeft);
}

// Lays out one row per rarity under a header and stores the two percentage texts by row. The row
// nodes are centred in the panel, so the same x constants serve the header and the cells.
void AddLuckyTable(engine::Node* panel, UILuckyPanel* lucky) {
    constexpr float kNameX = -280, kNowX = -40, kArrowX = 110, kNextX = 260;
    constexpr float kHeaderY = 270, kRowStep = 86;
    ui::AddLabel(panel, "RarityHeader", {kNameX, kHeaderY}, {200, 60}, "品质", 38, kMuted);
    lucky->currentLevelText =
        ui::AddLabel(panel, "CurrentLevelText", {kNowX, kHeaderY}, {260, 60}, "", 38, kMuted);
    lucky->nextLevelText =
        ui::AddLabel(panel, "NextLevelText", {kNextX, kHeaderY}, {260, 60}, "", 38, kMuted);
    // Must hold at least RarityCount rows, because the loop indexes it without a check. Row i also
    // gives the name and colour beside percentage i, so both have to follow the same rarity order.
    const auto rows = ItemRarityData::CreateRows();
    for (size_t i = 0; i < UILuckyPanel::RarityCount; ++i) {
        // The + 1 skips the header: the first row lies at 270 - 86 = 184, the next at 98. Rows are
        // 78 high, which leaves 8 between them.
        const float y = kHeaderY - kRowStep * static_cast<float>(i + 1);
        engine::Node* row = ui::Child(panel, "Rarity" + std::to_string(i), {0, y}, {760, 78});
        ui::AddImage(row, "");
        row->SetColor(kStripe);
        engine::Color color = engine::Color::White();
        // FromHex writes its result into `color`, which holds white until then.
        engine::Color::FromHex(rows[i].color.c_str(), color);
        ui::AddLabel(row, "Name", {kNameX, 0}, {200, 70}, rows[i].name.c_str(), 42, color);
        lucky->currentLevelPercentTexts[i] =
            ui::AddLabel(row, "Current", {kNowX, 0}, {220, 70}, "", 42, engine::Color::White());
        ui::AddLabel(row, "Arrow", {kArrowX, 0}, {60, 70}, "→", 40, kMuted);
        lucky->nextLevelPercentTexts[i] =
            ui::AddLabel(row, "Next", {kNextX, 0}, {220, 70}, "", 42, ui::kGain);
    }
}
}  // namespace

std::unique_ptr<engine::Node> BuildLuckyPanel() {
    auto root = ui::Screen("LuckyPanel");
    auto* lucky = AddFrame<UILuckyPanel>(root.get(), {900, 1240}, "UI/Treasure", "幸运等级");
    engine::Node* panel = lucky->panel;
    AddLuckyTable(panel, lucky);
    // Two 380 wide rows centred at -210 and 210 leave 40 between them.
    lucky->currentCoinsText = AddAmount(panel, "CurrentCoins", {-210, -350}, "拥有", "UI/Diamond");
    lucky->upgradeNeedCoinsText =
        AddAmount(panel, "UpgradeNeedCoins", {210, -350}, "需要", "UI/Diamond");
    lucky->upgradeButtton = ui::AddButton(panel, "UpgradeButton", {0, -475}, ui::kWideButton,
                                          "UI/ButtonGreen", "升级", 52);
    return root;
}

std::unique_ptr<engine::Node> BuildStrengthenEquipment() {
    auto root = ui::Screen("StrengthenEquipment");
    auto* strengthen =
        AddFrame<UIStrengthenEquipment>(root.get(), {900, 1240}, "UI/Strengthen", "强化");
    engine::Node* panel = strengthen->panel;
    // The piece: its slot, then its type and name beside it.
    strengthen->itemSlot = BuildItemSlot(panel, "ItemSlot", {-270, 190}, 180);
    // Centred at 110 and 520 wide, the label starts at -150, which is 30 past the slot's right
    // edge at -180. The name below uses the same span.
    strengthen->itemTypeText = ui::AddLabel(panel, "ItemTypeText", {110, 230}, {520, 60}, "", 40,
                                            kMuted, TextAlignment::MiddleLeft);
    strengthen->itemNameText = ui::AddLabel(panel, "ItemNameText", {110, 160}, {520, 70}, "", 46,
                                            engine::Color::White(), TextAlignment::MiddleLeft);
    // A long name shrinks from 46 down to 28 rather than leave its box.
    strengthen->itemNameText->bestFit = true;
    strengthen->itemNameText->minFontSize = 28;
    // Three columns of one line per attribute: name, now, after strengthening.
    // Room for five attributes, the most a piece has.
    engine::Node* table = ui::Child(panel, "Attributes", {0, -120}, {780, 400});
    ui::AddImage(table, "");
    table->SetColor(kStripe);
    ui::AddLabel(table, "NowHeader", {0, 165}, {200, 50}, "当前", 34, kMuted);
    ui::AddLabel(table, "NextHeader", {230, 165}, {320, 50}, "强化后", 34, kMuted);
    // Makes the three columns alike in height, font size and line spacing. Each column is a single
    // text with one line per attribute, so a row lines up only while these stay equal and the
    // three texts list the attributes in the same order.
    const auto column = [&](const char* name, float x, float width, TextAlignment alignment) {
        engine::Text* text = ui::AddLabel(table, name, {x, -25}, {width, 300}, "", 40,
                                          engine::Color::White(), alignment);
        text->lineSpacing = 1.25f;
        return text;
    };
    // Upper alignment starts the columns at the same height however many lines they hold; centring
    // them vertically would shift a column with fewer lines.
    strengthen->attributeNameText = column("AttributeName", -250, 260, TextAlignment::UpperLeft);
    strengthen->attributeAmountText = column("AttributeAmount", 0, 200, TextAlignment::UpperCenter);
    strengthen->nextAttributeAmountText =
        column("NextAttributeAmount", 230, 320, TextAlignment::UpperCenter);
    strengthen->strengthSuccessText =
        ui::AddLabel(panel, "StrengthSuccessText", {-200, -370}, {360, 70}, "", 44, kMuted);
    strengthen->strengthAmountText =
        ui::AddLabel(panel, "StrengthAmountText", {200, -370}, {360, 70}, "", 48, kGold);
    strengthen->strengthButton = ui::AddButton(panel, "StrengthButton", {0, -490}, ui::kWideButton,
                                               "UI/ButtonGold", "强化", 52);
    return root;
}

std::unique_ptr<engine::Node> BuildUpgradeInventory() {
    auto root = ui::Screen("UpgradeInventory");
    auto* upgrade = AddFrame<UIUpgradeInventory>(root.get(), {860, 1000}, "UI/Backpack", "背包");
    engine::Node* panel = upgrade->panel;
    upgrade->descText =
        ui::AddLabel(panel, "DescText", {0, 20}, {740, 200}, "", 44, engine::Color::White());
    upgrade->descText->lineSpacing = 1.3f;
    // The two buttons are 150 apart and 124 high, which leaves 26 between them.
    upgrade->watchAdRewardButton =
        ui::AddIconButton(panel, "WatchAdRewardButton", {0, -190}, ui::kWideButton,
                          "UI/ButtonGreen", "UI/AdSmall", "观看广告解锁", 48);
    upgrade->goToInventoryButton =
        ui::AddButton(panel, "GoToInventoryButton", {0, -340}, ui::kWideButton, "UI/Button",
                      "去背包出售装备", 46);
    return root;
}

}  // namespace tarnel
