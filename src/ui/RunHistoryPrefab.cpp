/*
 * Assembles the page of past runs as a node tree and hands its parts to the UIRunHistory component
 * on the root. The caller gets ownership of the root, while the component receives pointers to the
 * rows, texts and buttons inside that tree. Layout, fonts and colours are settled here; the texts
 * that depend on a run start empty and are left for the component to fill.
 */
#include "ui/RunHistoryPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/UIRunHistory.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;

constexpr engine::Color kBlood = engine::Color::Rgb(232, 84, 84);
// Rows are placed by their centres, with y growing upward: row 0 sits at 620, row 1 at 438, row 2
// at 256. The step of 182 is the row height of 172 plus a gap of 10, so a taller row needs a
// larger step.
constexpr float kFirstRowY = 620;
constexpr float kRowStep = 182;
constexpr engine::Vec2 kRowSize{1000, 172};
constexpr engine::Vec2 kPageButton{240, 110};

UIRunHistory::Row BuildRow(engine::Node* list, int index) {
    UIRunHistory::Row row;
    row.node = ui::Child(list, "Run_" + std::to_string(index),
                         {0, kFirstRowY - kRowStep * static_cast<float>(index)}, kRowSize);
    ui::AddImage(row.node, "UI/Section");
    row.piece = BuildItemSlot(row.node, "Piece", {-420, 0}, 120);
    // The summary spans x from -350 to 240 and the end time from 260 to 470, so both fit on the
    // row's top line without touching.
    row.summary = ui::AddLabel(row.node, "Summary", {-55, 48}, {590, 56}, "", 40,
                               engine::Color::White(), TextAlignment::MiddleLeft);
    row.endedAt = ui::AddLabel(row.node, "EndedAt", {365, 48}, {210, 50}, "", 30, ui::kMuted,
                               TextAlignment::MiddleRight);
    row.damage = ui::AddLabel(row.node, "Damage", {55, -5}, {810, 50}, "", 34, ui::kMuted,
                              TextAlignment::MiddleLeft);
    row.blow = ui::AddLabel(row.node, "Blow", {55, -55}, {810, 50}, "", 34, kBlood,
                            TextAlignment::MiddleLeft);
    // Long enemy names and big numbers shrink to their line rather than break it.
    for (engine::Text* text : {row.summary, row.damage, row.blow}) text->bestFit = true;
    return row;
}
}  // namespace

std::unique_ptr<engine::Node> BuildRunHistoryWindow() {
    auto root = ui::Screen(UIRunHistory::Location);
    // Catches the clicks meant for the title screen below.
    ui::AddImage(root.get(), "UI/Background", true);
    auto* window = root->AddComponent<UIRunHistory>();
    // First in child order, so Enter goes back as Escape does.
    ui::AddButton(root.get(), "BackButton", {0, -810}, {520, 130}, "UI/Button", "返回", 56);
    ui::AddLabel(root.get(), "Title", {0, 840}, {960, 110}, "冒险记录", 72, ui::kGold);
    ui::AddLabel(root.get(), "Subtitle", {0, 755}, {960, 50}, "最近20局，新的在前", 34, ui::kMuted);
    // As large as the root and centred on it, so row positions count from the middle of the
    // screen.
    engine::Node* list = ui::Child(root.get(), "List", {0, 0}, root->Size());
    // Rows are added from the top down, so rows[i] is the i-th line of the page.
    for (int i = 0; i < UIRunHistory::RunsPerPage; ++i) window->rows.push_back(BuildRow(list, i));
    window->emptyText = ui::AddLabel(root.get(), "Empty", {0, 150}, {900, 240},
                                     UIRunHistory::EmptyText, 46, ui::kMuted);
    window->pager = ui::Child(root.get(), "Pager", {0, -650}, {900, 120});
    window->previousButton =
        ui::AddButton(window->pager, "Previous", {-300, 0}, kPageButton, "UI/Button", "上一页", 44);
    window->pageText =
        ui::AddLabel(window->pager, "Page", {0, 0}, {240, 80}, "1 / 1", 44, engine::Color::White());
    window->nextButton =
        ui::AddButton(window->pager, "Next", {300, 0}, kPageButton, "UI/Button", "下一页", 44);
    return root;
}

}  // namespace tarnel
