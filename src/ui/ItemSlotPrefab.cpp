/*
 * Builds one item slot as a detached tree in which every size is a share of `side`, then hands it
 * to the parent. BuildItemSlot creates the UIItemSlot first, and the helpers store the nodes and
 * texts they make in its fields. Wire and SetItemData run only when those fields are filled. The
 * pictures come from one shared set, so further slots reuse them.
 */
#include "ui/ItemSlotPrefab.h"

#include "engine/render/SpriteCatalog.h"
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

// Slots are built by the dozen for every page and panel: their pictures are looked up once.
struct SlotPictures {
    engine::CatalogSprite fill{"UI/SlotFill"};
    engine::CatalogSprite frame{"UI/ItemSlotFrame"};
    engine::CatalogSprite notch{"UI/Notch"};
    engine::CatalogSprite gem{"UI/Gem"};
    engine::CatalogSprite padlock{"UI/Padlock"};
    engine::CatalogSprite selected{"UI/SlotSelected"};
};

// A static inside the function is constructed at the first call, not at program start, and lives
// until the program ends, so the reference stays valid.
const SlotPictures& Pictures() {
    static const SlotPictures pictures;
    return pictures;
}

// The text may shrink to 60% of its size to fit its box: the amount of a 170 slot starts at 51 and
// stops at 30.6.
engine::Text* AddCorner(engine::Node* parent, const char* name, Vec2 position, Vec2 size,
                        float fontSize, TextAlignment alignment) {
    engine::Node* node = ui::Child(parent, name, position, size);
    engine::Text* text = ui::AddText(node, "", fontSize, alignment, true);
    text->bestFit = true;
    text->minFontSize = fontSize * 0.6f;
    return text;
}

// Fills rarityNotches in the order of kCorners, so index 0 is the top left mark. Keep that order,
// since a rarity's notch count runs clockwise from there. For a side of 170 the centres lie at
// 0.46 × 170 = 78.2 from the middle, just inside the edge at 85.
void AddRarityMarks(engine::Node* root, UIItemSlot* slot, float side) {
    // Diamonds astride the corners: the frame looks cut there.
    const float notch = side * 0.24f;
    constexpr const char* kNames[MaxRarityNotches] = {"Notch_0", "Notch_1", "Notch_2", "Notch_3"};
    for (int i = 0; i < MaxRarityNotches; ++i) {
        engine::Node* mark =
            ui::Child(root, kNames[i], {kCorners[i].x * side * 0.92f, kCorners[i].y * side * 0.92f},
                      {notch, notch});
        mark->SetLocalEuler({0, 0, 45});
        ui::AddImage(mark, Pictures().notch);
        slot->rarityNotches.push_back(mark);
    }
    // Straddles the top edge: for 170 it reaches from 54.4 to 105.4, with the edge at 85.
    slot->rarityGem = ui::Child(root, "Gem", {0, side * 0.47f}, {side * 0.3f, side * 0.3f});
    ui::AddImage(slot->rarityGem, Pictures().gem);
}

void AddItemGroup(engine::Node* root, UIItemSlot* slot, float side) {
    slot->itemObj = ui::Child(root, "Item", {0, 0}, {side, side});
    // Hidden before it is filled, as an empty slot shows it: hiding it later
    // would tell each of its parts.
    slot->itemObj->SetActive(false);
    // Stored in the slot and read back for the icon's box just below, so it has to be set first.
    slot->iconSize = side * 0.66f;
    slot->itemIcon = ui::AddImage(
        ui::Child(slot->itemObj, "Icon", {0, side * 0.08f}, {slot->iconSize, slot->iconSize}), "");
    slot->itemIcon->drawWhenEmpty = false;
    const Vec2 corner{side * 0.56f, side * 0.28f};
    // The box is centred at 0.19 and 0.56 wide, so the right-aligned text ends at 0.47 of the
    // side, just within the frame at 0.5.
    slot->itemTopText = AddCorner(slot->itemObj, "TopText", {side * 0.19f, side * 0.33f}, corner,
                                  side * 0.24f, TextAlignment::MiddleRight);
    slot->buttomTopText =
        AddCorner(slot->itemObj, "BottomText", {0, -side * 0.35f}, {side * 0.86f, side * 0.26f},
                  side * 0.21f, TextAlignment::MiddleCenter);
    slot->amountText = AddCorner(slot->itemObj, "AmountText", {side * 0.17f, -side * 0.12f}, corner,
                                 side * 0.3f, TextAlignment::MiddleRight);
    slot->itemLockImage = ui::Child(slot->itemObj, "LockMark", {-side * 0.3f, side * 0.3f},
                                    {side * 0.3f, side * 0.3f});
    ui::AddImage(slot->itemLockImage, Pictures().padlock);
}
}  // namespace

UIItemSlot* BuildItemSlot(engine::Node* parent, const std::string& name, Vec2 position, float side,
                          const std::string& emptyIconLoc) {
    // Built apart and then put in place: every node and component added, and
    // every mark hidden, tells the nodes above it, and those are few until then.
    auto owned = std::make_unique<engine::Node>(name);
    engine::Node* root = owned.get();
    root->SetLocalPosition({position.x, position.y, 0});
    root->SetSize({side, side});
    auto* slot = root->AddComponent<UIItemSlot>();
    slot->bgImage = ui::AddImage(root, Pictures().fill, true);
    slot->itemTypeIcon = ui::Child(root, "TypeIcon", {0, 0}, {side * 0.7f, side * 0.7f});
    ui::AddImage(slot->itemTypeIcon, emptyIconLoc)->drawWhenEmpty = false;
    slot->itemTypeIcon->SetColor({1, 1, 1, 0.22f});
    AddItemGroup(root, slot, side);
    engine::Node* frame = ui::Child(root, "Frame", {0, 0}, {side, side});
    slot->frameImage = ui::AddImage(frame, Pictures().frame);
    AddRarityMarks(root, slot, side);
    // The margin is fixed, not a share: 5 units stick out on each side whatever the slot's size.
    engine::Node* selected = ui::Child(root, "Selected", {0, 0}, {side + 10, side + 10});
    ui::AddImage(selected, Pictures().selected);
    slot->lockObject = ui::Child(root, "Lock", {0, 0}, {side, side});
    // Switched off before its pictures are added, for the same reason as the item group.
    slot->lockObject->SetActive(false);
    ui::AddImage(slot->lockObject, Pictures().fill)->GetNode()->SetColor({0, 0, 0, 0.6f});
    ui::AddImage(ui::Child(slot->lockObject, "Padlock", {0, 0}, {side * 0.5f, side * 0.5f}),
                 Pictures().padlock);
    slot->toggle = root->AddComponent<engine::Toggle>();
    slot->toggle->SetGraphic(selected);
    // Needs the fields set above, the toggle included. The null item that follows leaves the new
    // slot in its empty state.
    slot->Wire();
    slot->SetItemData(nullptr);
    // The parent takes ownership. Only the unique_ptr moves, not the node, so `slot` still points
    // at the live component; the caller must not delete it.
    parent->AddChild(std::move(owned));
    return slot;
}

}  // namespace tarnel
