/*
 * Lays out one side of an item detail panel and can find its parts again later.
 * BuildItemDetailSide places a header with slot, name and type above an "Info" box that holds
 * attribute rows, skills and description, and returns pointers to them; the texts start empty and
 * ItemDetails::Show fills them. FindItemDetailView and FindCompareArrows recover the same pointers
 * from an existing tree by child name. The names used in building and finding must therefore
 * match.
 */
#include "ui/ItemDetailPrefab.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemSlotPrefab.h"
#include "ui/UIItemSlot.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

constexpr engine::Color kUp = engine::Color::Rgb(61, 214, 96);
constexpr engine::Color kDown = engine::Color::Rgb(235, 72, 72);
constexpr float kDetailSlotSide = 150;
constexpr float kHeaderHeight = 180;
// Shared with ItemDetails, which moves the skills by the same row height. One row is 32 * 1.448 =
// 46.336 units, so five rows take 231.68.
constexpr float kRowFont = AttributeRowFont;
constexpr float kRowHeight = AttributeRowHeight;
constexpr float kNamesWidth = 400, kAmountsWidth = 170;
constexpr float kSkillFont = 30, kSkillHeight = 140;
constexpr float kDescFont = 30, kDescHeight = 90;

// Converts a top-left corner to the centre position that Child expects, so callers can stack boxes
// downwards from an edge.
engine::Text* AddBox(engine::Node* parent, const char* name, Vec2 topLeft, Vec2 size,
                     float fontSize, TextAlignment alignment, bool bold = false) {
    engine::Node* node =
        ui::Child(parent, name, {topLeft.x + size.x / 2, topLeft.y - size.y / 2}, size);
    return ui::AddText(node, "", fontSize, alignment, bold);
}

engine::Node* AddArrow(engine::Node* parent, const std::string& name, float y, const char* glyph,
                       engine::Color color) {
    engine::Node* arrow = ui::Child(parent, name, {0, y}, {kRowHeight, kRowHeight});
    ui::AddText(arrow, glyph, kRowFont * 0.8f, TextAlignment::MiddleCenter, true);
    arrow->SetColor(color);
    return arrow;
}

// The group is exactly as tall as the rows and starts at their top, so arrow i falls in the middle
// of row i: row 0 is at 115.84 - 23.168 = 92.672 and row 4 at -92.672. Up and down arrows of a row
// share one spot, and ItemDetails decides which of them is visible.
CompareArrows AddArrows(engine::Node* info, float x, float top) {
    CompareArrows arrows;
    const float height = kRowHeight * CompareRowCount;
    arrows.group = ui::Child(info, "CompareImages", {x, top - height / 2}, {kRowHeight, height});
    for (size_t i = 0; i < CompareRowCount; ++i) {
        const float y = height / 2 - kRowHeight * (static_cast<float>(i) + 0.5f);
        const std::string row = "Image_" + std::to_string(i);
        arrows.up[i] = AddArrow(arrows.group, row + "_up", y, "▲", kUp);
        arrows.down[i] = AddArrow(arrows.group, row + "_down", y, "▼", kDown);
    }
    return arrows;
}
}  // namespace

ItemDetailSide BuildItemDetailSide(engine::Node* parent, const char* name, Vec2 position, Vec2 size,
                                   bool withSlot, bool withArrows) {
    ItemDetailSide side;
    ItemDetailView& view = side.view;
    view.panel = ui::Child(parent, name, position, size);
    ui::AddImage(view.panel, "UI/Section");
    const float left = -size.x / 2, top = size.y / 2;
    // With a slot, the text starts 20 units after it: 20 margin + 150 slot + 20 gap = 190 from the
    // left edge. Without one, it starts at the margin.
    const float textLeft = withSlot ? left + kDetailSlotSide + 40 : left + 20;
    // Without a slot view.slot stays null, which ItemDetails::Show accepts.
    if (withSlot)
        view.slot = BuildItemSlot(view.panel, "ItemSlot",
                                  {left + 20 + kDetailSlotSide / 2, top - 20 - kDetailSlotSide / 2},
                                  kDetailSlotSide);
    // Ends 20 units before the right edge, so the width is size.x - 210 with a slot and size.x -
    // 40 without.
    const float textWidth = size.x / 2 - 20 - textLeft;
    view.nameText = AddBox(view.panel, "NameText", {textLeft, top - 30}, {textWidth, 64}, 44,
                           TextAlignment::MiddleLeft, true);
    view.nameText->bestFit = true;
    view.nameText->minFontSize = 28;
    view.itemTypeText = AddBox(view.panel, "ItemTypeText", {textLeft, top - 100}, {textWidth, 50},
                               34, TextAlignment::MiddleLeft);
    view.itemTypeText->GetNode()->SetColor(ui::kMuted);

    // The box begins 180 below the panel's top, just past the slot's lower edge at 170, and ends
    // 10 above its bottom.
    const Vec2 infoSize{size.x - 40, size.y - kHeaderHeight - 10};
    engine::Node* info =
        ui::Child(view.panel, "Info", {0, top - kHeaderHeight - infoSize.y / 2}, infoSize);
    const float infoLeft = -infoSize.x / 2, infoTop = infoSize.y / 2;
    const float rowsHeight = kRowHeight * CompareRowCount;
    // Names and amounts share top, height and font, so their lines match each other and the
    // arrows. A different font here would pull the texts away from the arrows.
    view.attributeNameText = AddBox(info, "AttributeNameText", {infoLeft, infoTop},
                                    {kNamesWidth, rowsHeight}, kRowFont, TextAlignment::UpperLeft);
    view.attributeAmountText =
        AddBox(info, "AttributeAmountText", {infoLeft + kNamesWidth, infoTop},
               {kAmountsWidth, rowsHeight}, kRowFont, TextAlignment::UpperRight, true);
    // The amounts end at infoLeft + 570 and the arrows are centred 40 further on, reaching about
    // 633. A panel with arrows should be at least 674 wide to keep them inside the info box.
    if (withArrows)
        side.arrows = AddArrows(info, infoLeft + kNamesWidth + kAmountsWidth + 40, infoTop);
    // A starting place below a full set of five rows; Show moves the text up when the item has
    // fewer.
    view.skillDescText = AddBox(info, "SkillDescText", {infoLeft, infoTop - rowsHeight - 8},
                                {infoSize.x, kSkillHeight}, kSkillFont, TextAlignment::UpperLeft);
    view.skillDescText->bestFit = true;
    view.skillDescText->minFontSize = 20;
    // Bottom-aligned: the blank lines in front of an equipment description rise into the rows.
    view.descText = AddBox(info, "DescText", {infoLeft, -infoSize.y / 2 + kDescHeight},
                           {infoSize.x, kDescHeight}, kDescFont, TextAlignment::LowerLeft);
    view.descText->GetNode()->SetColor(ui::kMuted);
    return side;
}

ItemDetailSide BuildWornSide(engine::Node* parent, Vec2 position, Vec2 size) {
    ItemDetailSide side = BuildItemDetailSide(parent, "Current Panel", position, size, true, false);
    // The caption's right edge is 110 - 90 = 20 units inside the panel, the same margin as the
    // header texts.
    engine::Node* caption =
        ui::Child(side.view.panel, "Caption", {size.x / 2 - 110, size.y / 2 - 100}, {180, 50});
    ui::AddText(caption, "已穿戴", 30, TextAlignment::MiddleRight, true);
    caption->SetColor(ui::kGold);
    return side;
}

namespace {
// A missing node and a node without a Text both give null, so an incomplete tree yields a partly
// filled view.
engine::Text* TextAt(engine::Node* side, const char* path) {
    engine::Node* node = side->Find(path);
    return node ? node->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

// A null side gives a view with all fields null. The arrows are not part of the view and have to
// be fetched through FindCompareArrows.
ItemDetailView FindItemDetailView(engine::Node* side) {
    ItemDetailView view;
    if (!side) return view;
    view.panel = side;
    if (engine::Node* slot = side->Find("ItemSlot")) view.slot = slot->GetComponent<UIItemSlot>();
    view.nameText = TextAt(side, "NameText");
    view.itemTypeText = TextAt(side, "ItemTypeText");
    view.attributeNameText = TextAt(side, "Info/AttributeNameText");
    view.attributeAmountText = TextAt(side, "Info/AttributeAmountText");
    view.skillDescText = TextAt(side, "Info/SkillDescText");
    view.descText = TextAt(side, "Info/DescText");
    return view;
}

// Expects the "CompareImages" node itself, not the panel side, because the arrows are looked up
// directly below it as "Image_0_up", "Image_0_down" and so on.
CompareArrows FindCompareArrows(engine::Node* group) {
    CompareArrows arrows;
    if (!group) return arrows;
    arrows.group = group;
    for (size_t i = 0; i < CompareRowCount; ++i) {
        const std::string row = "Image_" + std::to_string(i);
        arrows.up[i] = group->Find(row + "_up");
        arrows.down[i] = group->Find(row + "_down");
    }
    return arrows;
}

}  // namespace tarnel
