#pragma once
// What the item window and the loot panels show of one item, and the arrows
// that compare an offered piece with the one worn in its slot. Rows compare
// by position, whatever their stat types.
#include <array>
#include <memory>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace tarnel {

class ItemUserData;
class UIItemSlot;

inline constexpr size_t CompareRowCount = 5;
// The font of the attribute rows, and the distance between two of them, so
// the arrows sit on their rows.
inline constexpr float AttributeRowFont = 32;
inline constexpr float AttributeRowHeight = AttributeRowFont * 1.448f;

// One side of a detail panel: the slot and its texts; any may be null.
struct ItemDetailView {
    engine::Node* panel = nullptr;
    UIItemSlot* slot = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* itemTypeText = nullptr;
    engine::Text* attributeNameText = nullptr;
    engine::Text* attributeAmountText = nullptr;
    engine::Text* skillDescText = nullptr;
    engine::Text* descText = nullptr;
};

struct CompareArrows {
    engine::Node* group = nullptr;
    std::array<engine::Node*, CompareRowCount> up{};
    std::array<engine::Node*, CompareRowCount> down{};
};

namespace ItemDetails {

bool IsEquipment(const ItemUserData& item);
// The slot, name, type and description; for equipment also one attribute
// row per attribute, in stored order, the skills at the item's level, and
// the description three lines down, below the rows. The skills begin right
// under the last row.
void Show(const ItemDetailView& view, const std::shared_ptr<ItemUserData>& item);
// "S攻击:\n" rows, and the values one per line.
std::string AttributeNames(const ItemUserData& item);
std::string AttributeAmounts(const ItemUserData& item);
// The catalogue entry's own skill first, then the rolled ones; ids that name
// no skill are left out.
std::string SkillText(const ItemUserData& item);

// Nothing worn: an up arrow on every row the item has.
void ShowAgainstEmptySlot(const CompareArrows& arrows, const ItemUserData& item);
// Up where the worn value is lower, down where it is higher, none when equal
// or when either piece has no attribute in that row.
void ShowAgainst(const CompareArrows& arrows, const ItemUserData& worn, const ItemUserData& item);
void Hide(const CompareArrows& arrows);

}  // namespace ItemDetails

}  // namespace tarnel
