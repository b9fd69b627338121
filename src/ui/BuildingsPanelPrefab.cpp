/*
 * Builds the node tree of the buildings page and stores the texts, buttons and nodes that change
 * later in the fields of UIPanelBuildings. BuildBuildingsPanel makes the frame and that component
 * first, since the card builders write into it, then adds the currency chips, the bank card and
 * the treasure card. Positions are offsets of a node's centre from its parent's centre, with y
 * growing upwards.
 */
#include "ui/BuildingsPanelPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TabPageFrame.h"
#include "ui/UIPanelBuildings.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;
using ui::kGold;
using ui::kMuted;

// With a height of 600, the bank card at y 250 spans -50 to 550 and the treasure card at -420
// spans -720 to -120, which leaves 70 between them. A taller card needs new positions in both
// builders.
constexpr Vec2 kCardSize{980, 600};
// The right-hand column of a building card: its captions, values and button.
constexpr float kInfoX = 150, kInfoWidth = 600;

// A chip with an icon and the amount beside it.
engine::Text* AddCurrency(engine::Node* parent, const char* name, float x, const char* icon) {
    // The chips sit at x -220 and 220; at 400 wide they span -420 to -20 and 20 to 420, so a wider
    // chip soon closes the gap of 40.
    engine::Node* chip = ui::Child(parent, name, {x, 690}, {400, 90});
    ui::AddImage(chip, "UI/Chip");
    ui::AddImage(ui::Child(chip, "Icon", {-150, 0}, {64, 64}), icon);
    return ui::AddLabel(chip, "Text", {30, 0}, {300, 80}, "0", 46, engine::Color::White(),
                        TextAlignment::MiddleCenter);
}

// A building's card: its picture, name and level on the left.
engine::Node* AddBuilding(engine::Node* parent, const char* name, float y, const char* picture,
                          const char* title, engine::Text** levelText) {
    // The left column's texts are 300 wide around x -320, so they end at -170; the right column,
    // 600 wide around kInfoX, starts at -150. The level text goes out through levelText because
    // the return value is the card, to which the caller adds the right column.
    engine::Node* card = ui::Child(parent, name, {0, y}, kCardSize);
    ui::AddImage(card, "UI/Panel", true);
    ui::AddImage(ui::Child(card, "Picture", {-320, 80}, {220, 220}), picture);
    ui::AddLabel(card, "Name", {-320, -100}, {300, 70}, title, 56, kGold,
                 TextAlignment::MiddleCenter);
    *levelText = ui::AddLabel(card, "LevelText", {-320, -180}, {300, 60}, "", 44,
                              engine::Color::White(), TextAlignment::MiddleCenter);
    return card;
}

void BuildBank(engine::Node* panel, UIPanelBuildings* buildings) {
    engine::Node* bank =
        AddBuilding(panel, "Bank", 250, "UI/Bank", "银行", &buildings->bankLevelText);
    ui::AddLabel(bank, "DescCaption", {kInfoX, 220}, {kInfoWidth, 50}, "当前产出", 36, kMuted,
                 TextAlignment::MiddleLeft);
    buildings->descText = ui::AddLabel(bank, "DescText", {kInfoX, 160}, {kInfoWidth, 60}, "", 44,
                                       engine::Color::White(), TextAlignment::MiddleLeft);
    // Lies exactly where DescText does, so only one of the two should be visible at a time.
    buildings->notBuiltObj = ui::AddLabel(bank, "NotBuiltText", {kInfoX, 160}, {kInfoWidth, 60},
                                          "尚未建造", 44, kMuted, TextAlignment::MiddleLeft)
                                 ->GetNode();
    // Kept as a node, not a text, because maxLevelDisableObjs below takes nodes.
    engine::Node* nextCaption = ui::Child(bank, "NextCaption", {kInfoX, 70}, {kInfoWidth, 50});
    nextCaption->SetColor(kMuted);
    ui::AddText(nextCaption, "下一级", 36, TextAlignment::MiddleLeft, true);
    buildings->nextLevelDescText =
        ui::AddLabel(bank, "NextLevelDescText", {kInfoX, 10}, {kInfoWidth, 60}, "", 44, ui::kGain,
                     TextAlignment::MiddleLeft);
    buildings->upgradeNumText =
        ui::AddLabel(bank, "UpgradeNumText", {kInfoX, -90}, {kInfoWidth, 70}, "", 50, kGold,
                     TextAlignment::MiddleCenter);
    // Spans y 0 to 80 and so overlaps the next-level caption (45 to 95) and its description (-20
    // to 40); they cannot be shown together.
    engine::Node* maxLevel = ui::Child(bank, "MaxLevel", {kInfoX, 40}, {kInfoWidth, 80});
    maxLevel->SetColor(kGold);
    ui::AddText(maxLevel, "已满级", 60, TextAlignment::MiddleCenter, true);
    // These two lists hold the alternatives: what describes a next level, and the line that
    // replaces it. Something new about the next level belongs in the first list, or it stays out
    // of that switch.
    buildings->maxLevelDisableObjs = {nextCaption, buildings->nextLevelDescText->GetNode(),
                                      buildings->upgradeNumText->GetNode()};
    buildings->maxLevelEnableObjs = {maxLevel};
    // Spans y -260 to -140, just under the upgrade number, which ends at -125, and 40 above the
    // card's lower edge at -300.
    buildings->upgradeBankButton = ui::AddButton(bank, "UpgradeBankButton", {kInfoX, -200},
                                                 {440, 120}, "UI/ButtonGold", "升级", 52);
}

void BuildTreasure(engine::Node* panel, UIPanelBuildings* buildings) {
    engine::Node* treasure =
        AddBuilding(panel, "Treasure", -420, "UI/Treasure", "宝库", &buildings->treasureLevelText);
    // Not stored in the panel: this text is fixed, unlike the bank's description.
    engine::Text* desc = ui::AddLabel(treasure, "DescText", {kInfoX, 110}, {kInfoWidth, 200},
                                      "幸运等级越高，\n越容易获得稀有的装备。", 42, kMuted,
                                      TextAlignment::MiddleLeft);
    desc->lineSpacing = 1.3f;
    buildings->upgradeTreasureButton =
        ui::AddButton(treasure, "UpgradeTreasureButton", {kInfoX, -160}, {440, 120},
                      "UI/ButtonGreen", "提升幸运", 52);
}
}  // namespace

UIPanelBuildings* BuildBuildingsPanel(engine::Node* page) {
    auto* buildings = ui::AddTabPageFrame<UIPanelBuildings>(page, "UIPanelBuildings", "建筑");
    engine::Node* panel = buildings->GetNode();
    buildings->coinsText = AddCurrency(panel, "Coins", -220, "UI/Coin");
    buildings->diamondsText = AddCurrency(panel, "Diamonds", 220, "UI/Diamond");
    BuildBank(panel, buildings);
    BuildTreasure(panel, buildings);
    // Comes after all fields are filled, so whatever activation runs finds them set.
    panel->SetActive(true);
    return buildings;
}

}  // namespace tarnel
