/*
 * Lays out the overview shown after a death, from back to front: the dim, the panel, the headings,
 * the run's story, the countdown and the two restart buttons. Texts that depend on the run are
 * created empty, and those of the story are handed to UIRunStoryPanel through its fields. The
 * countdown and the buttons are stored nowhere, so other code has to find them in the node tree,
 * and renaming one breaks a lookup by name.
 */
#include "ui/DeathOverviewPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BoardInputBlocker.h"
#include "ui/IconButton.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/UIRunStoryPanel.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;

constexpr engine::Color kDim = engine::Color::Rgb(0, 0, 0, 190);
constexpr engine::Color kBlood = engine::Color::Rgb(232, 84, 84);
constexpr engine::Color kDeathMuted = engine::Color::Rgb(190, 176, 182);
constexpr engine::Color kStoryFill = engine::Color::Rgb(0, 0, 0, 80);
constexpr engine::Vec2 kDeathButtonSize{620, 124};
constexpr float kStoryRow = 56;

// Unlike ui::AddLabel, this one is always centred and 800 wide and returns the node; calls without
// the ui:: prefix in this file mean this one.
engine::Node* AddLabel(engine::Node* parent, const char* name, float y, float height,
                       const char* text, float size, engine::Color color) {
    engine::Node* node = ui::Child(parent, name, {0, y}, {800, height});
    ui::AddText(node, text, size, TextAlignment::MiddleCenter, true);
    node->SetColor(color);
    return node;
}

// A caption on the left and, unless `valueWidth` is 0, its value on the right.
engine::Text* AddStoryRow(engine::Node* story, const char* name, float y, const char* caption,
                          float valueWidth = 420) {
    ui::AddLabel(story, std::string(name) + "Caption", {-250, y}, {300, kStoryRow}, caption, 38,
                 kDeathMuted, TextAlignment::MiddleLeft);
    // Rows of width 0 put their value on a line below, and their callers ignore this null.
    if (valueWidth <= 0) return nullptr;
    // The centre moves with the width so that the right edge stays at 400: a width of 420 gives a
    // centre of 190 and a span from -20 to 400, clear of the caption, which ends at -100.
    return ui::AddLabel(story, name, {400 - valueWidth / 2, y}, {valueWidth, kStoryRow}, "", 40,
                        engine::Color::White(), TextAlignment::MiddleRight);
}

// The run's story, filled by UIRunStoryPanel when the overview opens.
void BuildRunStory(engine::Node* overView) {
    // Spans y -265 to 435, which fills the room between the subtitle, whose lower edge is at 435,
    // and the countdown, whose upper edge is at -270. Making it taller runs into one of them.
    engine::Node* story = ui::Child(overView, "Story", {0, 85}, {840, 700});
    ui::AddImage(story, "");
    story->SetColor(kStoryFill);
    auto* panel = story->AddComponent<UIRunStoryPanel>();
    ui::AddLabel(story, "Header", {0, 305}, {800, 70}, "本局回顾", 44, ui::kGold);
    // Rows are 56 high and set 60 apart, from 230 down to -10, which leaves 4 between neighbours.
    panel->layersText = AddStoryRow(story, "Layers", 230, "到达层数");
    panel->killsText = AddStoryRow(story, "Kills", 170, "击败敌人");
    panel->dealtText = AddStoryRow(story, "Dealt", 110, "造成伤害");
    panel->takenText = AddStoryRow(story, "Taken", 50, "承受伤害");
    // The blow and the piece need more width than a row's right half offers, so each gets only a
    // caption here. The value's node takes the plain name, the caption's the name with "Caption"
    // added.
    AddStoryRow(story, "Blow", -10, "致命一击", 0);
    panel->blowText = ui::AddLabel(story, "Blow", {0, -68}, {800, kStoryRow}, "", 38, kBlood);
    AddStoryRow(story, "Piece", -135, "最佳装备", 0);
    // The slot spans x -380 to -260 and the text beside it -240 to 400, so the text's right edge
    // lines up with the values above.
    panel->pieceSlot = BuildItemSlot(story, "PieceSlot", {-320, -255}, 120);
    panel->pieceText = ui::AddLabel(story, "Piece", {80, -255}, {640, 70}, "", 38,
                                    engine::Color::White(), TextAlignment::MiddleLeft);
    // Long enemy and piece names shrink to their line rather than break it.
    for (engine::Text* text : {panel->layersText, panel->blowText, panel->pieceText})
        text->bestFit = true;
}
}  // namespace

void BuildDeathOverview(engine::Node* window) {
    engine::Node* overView = ui::Child(window, "OverView", {0, 0}, window->Size());
    overView->AddComponent<BoardInputBlocker>();
    // Covers the whole window and takes clicks, so those beside the 960 by 1600 panel do not reach
    // what lies behind.
    engine::Node* dim = ui::Child(overView, "bg", {0, 0}, window->Size());
    ui::AddImage(dim, "", true);
    dim->SetColor(kDim);
    ui::AddImage(ui::Child(overView, "Panel", {0, 0}, {960, 1600}), "UI/DeathPanel", true);
    ui::AddImage(ui::Child(overView, "Skull", {0, 665}, {150, 150}), "UI/Skull");
    AddLabel(overView, "Title", 540, 100, "英雄阵亡", 80, kBlood);
    AddLabel(overView, "Subtitle", 465, 60, "已退回上一层", 40, kDeathMuted);
    BuildRunStory(overView);
    // Starts empty; the caption below reads on from the number, as "seconds until automatic
    // revival".
    AddLabel(overView, "TimeText", -335, 130, "", 110, ui::kGold);
    AddLabel(overView, "TimeCaption", -430, 50, "秒后自动复活", 36, kDeathMuted);
    ui::AddIconButton(overView, "WatchAdRestart", {0, -545}, kDeathButtonSize, "UI/ButtonGreen",
                      "UI/AdSmall", "观看广告复活", 50);
    ui::AddIconButton(overView, "UsePotionRestart", {0, -695}, kDeathButtonSize, "UI/ButtonGold",
                      "UI/Potion", "使用药水复活", 50);
    // Hidden at the end; if the blocker was already enabled, its OnDisable takes it out of
    // MapManager::Busy again, so the hidden overview does not hold the board.
    overView->SetActive(false);
}

}  // namespace tarnel
