#include "ui/ItemSlotPrefab.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/RarityStyle.h"
#include "ui/UIItemSlot.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using engine::Vec2;

// Clockwise from the top left, as the notches count up.
constexpr Vec2 kCorners[MaxRarityNotches] = {
    {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};

engine::Text* AddCorner(engine::Node* parent, const char* name, Vec2 position, Vec2 size,
                        float fontSize, TextAlignment alignment) {
    engine::Node* node = ui::Child(parent, name, position, size);
    engine::Text* text = ui::AddText(node, "", fontSize, alignment, true);
    text->bestFit = true;
    text->minFontSize = fontSize * 0.6f;
    return text;
}

void AddRarityMarks(engine::Node* root, UIItemSlot* slot, float side) {
    // Diamonds astride the corners: the frame looks cut there.
    const float notch = side * 0.24f;
    for (int i = 0; i < MaxRarityNotches; ++i) {
        engine::Node* mark =
            ui::Child(root, "Notch_" + std::to_string(i),
                      {kCorners[i].x * side * 0.92f, kCorners[i].y * side * 0.92f}, {notch, notch});
        mark->SetLocalEuler({0, 0, 45});
        ui::AddImage(mark, "UI/Notch");
        slot->rarityNotches.push_back(mark);
    }
    slot->rarityGem = ui::Child(root, "Gem", {0, side * 0.47f}, {side * 0.3f, side * 0.3f});
    ui::AddImage(slot->rarityGem, "UI/Gem");
}

void AddItemGroup(engine::Node* root, UIItemSlot* slot, float side) {
    slot->itemObj = ui::Child(root, "Item", {0, 0}, {side, side});
    slot->iconSize = side * 0.66f;
    slot->itemIcon = ui::AddImage(
        ui::Child(slot->itemObj, "Icon", {0, side * 0.08f}, {slot->iconSize, slot->iconSize}), "");
    slot->itemIcon->drawWhenEmpty = false;
    const Vec2 corner{side * 0.56f, side * 0.28f};
    slot->itemTopText = AddCorner(slot->itemObj, "TopText", {side * 0.19f, side * 0.33f}, corner,
                                  side * 0.24f, TextAlignment::MiddleRight);
    slot->buttomTopText =
        AddCorner(slot->itemObj, "BottomText", {0, -side * 0.35f}, {side * 0.86f, side * 0.26f},
                  side * 0.21f, TextAlignment::MiddleCenter);
    slot->amountText = AddCorner(slot->itemObj, "AmountText", {side * 0.17f, -side * 0.12f}, corner,
                                 side * 0.3f, TextAlignment::MiddleRight);
    slot->itemLockImage = ui::Child(slot->itemObj, "LockMark", {-side * 0.3f, side * 0.3f},
                                    {side * 0.3f, side * 0.3f});
    ui::AddImage(slot->itemLockImage, "UI/Padlock");
}
}  // namespace

UIItemSlot* BuildItemSlot(engine::Node* parent, const std::string& name, Vec2 position, float side,
                          const std::string& emptyIconLoc) {
    engine::Node* root = ui::Child(parent, name, position, {side, side});
    auto* slot = root->AddComponent<UIItemSlot>();
    slot->bgImage = ui::AddImage(root, "UI/SlotFill", true);
    slot->itemTypeIcon = ui::Child(root, "TypeIcon", {0, 0}, {side * 0.7f, side * 0.7f});
    ui::AddImage(slot->itemTypeIcon, emptyIconLoc)->drawWhenEmpty = false;
    slot->itemTypeIcon->SetColor({1, 1, 1, 0.22f});
    AddItemGroup(root, slot, side);
    engine::Node* frame = ui::Child(root, "Frame", {0, 0}, {side, side});
    slot->frameImage = ui::AddImage(frame, "UI/ItemSlotFrame");
    AddRarityMarks(root, slot, side);
    engine::Node* selected = ui::Child(root, "Selected", {0, 0}, {side + 10, side + 10});
    ui::AddImage(selected, "UI/SlotSelected");
    slot->lockObject = ui::Child(root, "Lock", {0, 0}, {side, side});
    ui::AddImage(slot->lockObject, "UI/SlotFill")->GetNode()->SetColor({0, 0, 0, 0.6f});
    ui::AddImage(ui::Child(slot->lockObject, "Padlock", {0, 0}, {side * 0.5f, side * 0.5f}),
                 "UI/Padlock");
    slot->toggle = root->AddComponent<engine::Toggle>();
    slot->toggle->SetGraphic(selected);
    slot->Wire();
    slot->SetItemData(nullptr);
    return slot;
}

}  // namespace tarnel
