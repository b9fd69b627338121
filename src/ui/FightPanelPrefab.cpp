/*
 * Assembles the fight display as one panel of four groups: level, health, currencies and the
 * treasure chest. BuildFightPanel creates the panel and its UIPanelFight, then hands both to the
 * row builders, which add child nodes and store the widgets in the component's fields. The panel
 * stays inactive until the last field is set, so the component starts with its widgets in place.
 * Positions are offsets from the parent's centre, with y growing upwards.
 */
#include "ui/FightPanelPrefab.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIPanelFight.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

// The panel fills the free band above the cards, which start near y = 610.
constexpr Vec2 kPanelSize{1050, 330};
// Leaves 12 units between the panel's top edge and the top of the canvas: half the remaining
// height would put the edges flush, and the 12 moves the panel down.
constexpr float kPanelY = (engine::kCanvasHeight - kPanelSize.y) / 2 - 12;
constexpr float kRowTop = 100, kRowMiddle = 8, kRowBottom = -98;
constexpr float kChestX = 425;

// Background and fill have the same size and centre, and the slider is given only the fill to
// drive. It is not interactable, because the bar shows a value and must not be dragged by the
// player.
engine::Slider* AddBar(engine::Node* parent, const char* name, Vec2 position, Vec2 size,
                       const char* fillSprite) {
    engine::Node* bar = ui::Child(parent, name, position, size);
    ui::AddImage(ui::Child(bar, "Background", {0, 0}, size), "UI/Bar");
    engine::Node* fill = ui::Child(bar, "Fill", {0, 0}, size);
    ui::AddImage(fill, fillSprite);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);
    slider->interactable = false;
    return slider;
}

// A dark pill with an icon at its left end and a number beside it.
engine::Text* AddChip(engine::Node* parent, const char* name, float x, float width,
                      const char* icon) {
    engine::Node* chip = ui::Child(parent, name, {x, kRowBottom}, {width, 64});
    ui::AddImage(chip, "UI/Chip");
    // The icon's place follows the chip's width: at width 230 its centre is -115 + 38 = -77, which
    // keeps its left edge 14 units inside the pill at any width.
    ui::AddImage(ui::Child(chip, "Icon", {-width / 2 + 38, 0}, {48, 48}), icon);
    engine::Node* text = ui::Child(chip, "Text", {22, 0}, {width - 70, 60});
    return ui::AddText(text, "0", 36, TextAlignment::MiddleCenter, true);
}

void BuildLevelRow(engine::Node* panel, UIPanelFight* fight) {
    engine::Node* badge = ui::Child(panel, "Level", {-455, kRowTop}, {90, 90});
    ui::AddImage(badge, "UI/Level");
    fight->levelText = ui::AddText(ui::Child(badge, "Text", {0, 0}, {86, 70}), "", 44,
                                   TextAlignment::MiddleCenter, true);
    // A level with many digits shrinks towards size 24 to stay inside the badge.
    fight->levelText->bestFit = true;
    fight->levelText->minFontSize = 24;
    fight->expSlider = AddBar(panel, "ExpSlider", {-160, kRowTop}, {470, 26}, "UI/ExpFill");
    // Text boxes as tall as their row allows, so a larger text size has room.
    engine::Node* layer = ui::Child(panel, "LayerText", {200, kRowTop}, {250, 96});
    fight->layerText = ui::AddText(layer, "", 48, TextAlignment::MiddleCenter, true);
    layer->SetColor(ui::kGold);
}

void BuildHealthRow(engine::Node* panel, UIPanelFight* fight) {
    ui::AddImage(ui::Child(panel, "Heart", {-455, kRowMiddle}, {58, 54}), "Card/Heart");
    fight->healthSlider =
        AddBar(panel, "HealthSlider", {-40, kRowMiddle}, {720, 46}, "UI/HealthFill");
    // The text is a sibling of the bar with the same centre, so the number lies over the middle of
    // the fill and does not move with it.
    fight->healthText = ui::AddText(ui::Child(panel, "HealthText", {-40, kRowMiddle}, {700, 46}),
                                    "", 32, TextAlignment::MiddleCenter, true);
}

void BuildCurrencyRow(engine::Node* panel, UIPanelFight* fight) {
    fight->coinsText = AddChip(panel, "Coins", -385, 230, "UI/Coin");
    fight->diamondsText = AddChip(panel, "Diamonds", -135, 230, "UI/Diamond");
    fight->energyText = AddChip(panel, "Energy", 130, 250, "UI/Energy");
    // The button goes on the text's own node, so code holding energyText reaches it through
    // GetNode(). Press feedback is off, as this is a readout and the "+" beside it is the visible
    // button.
    fight->energyText->GetNode()->AddComponent<engine::Button>()->pressFeedback = false;
    // The chip ends at 130 + 125 = 255 and this button begins at 290 - 32 = 258. Widening the chip
    // means moving the button too.
    fight->energyAddButton =
        ui::AddButton(panel, "EnergyAdd", {290, kRowBottom}, {64, 64}, "UI/AddButton", "+", 48);
}

// Glow and chest share a centre but are separate siblings, so the glow can be switched without
// touching the button. The glow ends at 22 - 95 = -73 and the text box starts at -110 + 34 = -76,
// just below it.
void BuildPremiumTreasure(engine::Node* panel, UIPanelFight* fight) {
    fight->PremiumTreasureBG = ui::Child(panel, "PremiumTreasureBG", {kChestX, 22}, {190, 190});
    ui::AddImage(fight->PremiumTreasureBG, "UI/ChestGlow");
    fight->PremiumTreasureButton = ui::AddButton(panel, "PremiumTreasureButton", {kChestX, 22},
                                                 {150, 150}, "UI/Chest", "", 10);
    engine::Node* text = ui::Child(panel, "PremiumTreasureText", {kChestX, -110}, {200, 68});
    fight->PremiumTreasureText = ui::AddText(text, "", 34, TextAlignment::MiddleCenter, true);
}
}  // namespace

UIPanelFight* BuildFightPanel(engine::Node* page) {
    engine::Node* panel = ui::Child(page, "UIPanelFight", {0, kPanelY}, kPanelSize);
    // Wired while inactive: its first activation is its creation.
    panel->SetActive(false);
    ui::AddImage(panel, "UI/FightPanel", true);
    // Added before the rows because the builders write straight into its fields.
    auto* fight = panel->AddComponent<UIPanelFight>();
    BuildLevelRow(panel, fight);
    BuildHealthRow(panel, fight);
    BuildCurrencyRow(panel, fight);
    BuildPremiumTreasure(panel, fight);
    // Has to remain the last step: a widget wired after this would still be null when the
    // component first runs.
    panel->SetActive(true);
    return fight;
}

}  // namespace tarnel
