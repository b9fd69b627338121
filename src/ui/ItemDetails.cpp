/*
 * Turns one item into the texts of a detail view and sets the arrows that compare two items. Show
 * looks up the catalogue entry, builds each text with the helpers and finally moves the skills up
 * under the last attribute row. The arrow functions work separately on a CompareArrows, using the
 * same stored attribute order, so row i means the same attribute in the names, amounts and arrows.
 * Views and arrows may be incomplete, and null widgets are skipped.
 */
#include "ui/ItemDetails.h"

#include "combat/skills/SkillManager.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/ItemProductData.h"
#include "player/ItemUserData.h"
#include "ui/TextCache.h"
#include "ui/UIItemSlot.h"

namespace tarnel::ItemDetails {

namespace {
constexpr const char* kSkillColor = "#25D143";

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// An item without an attribute list yields a shared empty one, so callers can loop and take the
// size without a check. The reference otherwise points into the item's own list and must not
// outlive it.
const std::vector<EquipmentAttributeData>& Attributes(const ItemUserData& item) {
    static const std::vector<EquipmentAttributeData> none;
    return item.attributes ? *item.attributes : none;
}

// Adds nothing when there is no skill manager or the id is unknown. The grade stays outside the
// coloured part, and a level without a description leaves just the bracketed name.
void AppendSkill(std::string& text, int32_t skillId, int32_t level) {
    auto* skills = engine::ModuleRegistry::TryGetInstance<SkillManager>();
    const SkillData* skill = skills ? skills->GetSkillData(skillId) : nullptr;
    if (!skill) return;
    text += skill->GetGrade() +
            LocalizationUtils::SetColor(
                "[" + skill->GetName() + "]" + skill->GetDesc(level).value_or(""), kSkillColor) +
            "\n";
}

void PlaceSkillsUnderRows(const ItemDetailView& view, size_t rows) {
    if (!view.attributeNameText || !view.skillDescText) return;
    engine::Node* names = view.attributeNameText->GetNode();
    engine::Node* skills = view.skillDescText->GetNode();
    // The position is worked out from the names box, not from where the skills are now, so
    // repeated calls do not add up. With three rows the skills start 3 * 46.336 + 12 = 151 units
    // below the top of the rows.
    const float rowsTop = names->LocalPosition().y + names->Size().y / 2;
    const float top = rowsTop - AttributeRowHeight * static_cast<float>(rows) - 12;
    skills->SetLocalPosition({skills->LocalPosition().x, top - skills->Size().y / 2, 0});
}
}  // namespace

bool IsEquipment(const ItemUserData& item) {
    // The qualified call goes to the version that takes an item type, not back to this function.
    return tarnel::IsEquipment(item.item_type());
}

std::string AttributeNames(const ItemUserData& item) {
    std::string text;
    // The same few badges and names on every piece: each is made once.
    static ui::TextPerValue<AttributeGrade> badges(LocalizationUtils::GetAttributeGradeDisplay);
    static ui::TextPerValue<StatType> names(LocalizationUtils::GetStatTypeDisplayName);
    for (const EquipmentAttributeData& attribute : Attributes(item))
        text += badges(attribute.grade) + names(attribute.type) + ":\n";
    return text;
}

// One line per attribute in the same order as AttributeNames; skipping a row in only one of them
// would put values beside the wrong names.
std::string AttributeAmounts(const ItemUserData& item) {
    std::string text;
    for (const EquipmentAttributeData& attribute : Attributes(item))
        text += engine::ToText(attribute.value) + "\n";
    return text;
}

std::string SkillText(const ItemUserData& item) {
    std::string text;
    // An item without a catalogue entry still lists its rolled skills.
    if (const ItemProductData* product = item.itemProductData())
        AppendSkill(text, product->skill_id, item.level);
    for (int32_t id : item.skill_ids) AppendSkill(text, id, item.level);
    return text;
}

void Show(const ItemDetailView& view, const std::shared_ptr<ItemUserData>& item) {
    if (view.slot) view.slot->SetItemData(item);
    // A null item and an item unknown to the catalogue end the same way: the texts are emptied, so
    // nothing of the previous item remains.
    const ItemProductData* product = item ? item->itemProductData() : nullptr;
    SetText(view.nameText, product ? product->DisplayName() : "");
    SetText(view.itemTypeText,
            product ? LocalizationUtils::GetItemTypeDisplayName(product->item_type) : "");
    const std::string description = product ? product->DisplayDescription() : "";
    // A product exists only if the item does, so *item is not reached for a null item here or in
    // the lines that test equipment.
    const bool equipment = product && IsEquipment(*item);
    SetText(view.attributeNameText, equipment ? AttributeNames(*item) : "");
    SetText(view.attributeAmountText, equipment ? AttributeAmounts(*item) : "");
    SetText(view.skillDescText, equipment ? SkillText(*item) : "");
    SetText(view.descText, equipment ? "\n\n\n" + description : description);
    PlaceSkillsUnderRows(view, equipment ? Attributes(*item).size() : 0);
}

void ShowAgainstEmptySlot(const CompareArrows& arrows, const ItemUserData& item) {
    const size_t rows = Attributes(item).size();
    // Each row is set, including those the item lacks, because arrows from an earlier comparison
    // may still be on. Attributes beyond the fifth get no arrow.
    for (size_t i = 0; i < CompareRowCount; ++i) {
        SetShown(arrows.up[i], i < rows);
        SetShown(arrows.down[i], false);
    }
    SetShown(arrows.group, true);
}

void ShowAgainst(const CompareArrows& arrows, const ItemUserData& worn, const ItemUserData& item) {
    const auto& wornRows = Attributes(worn);
    const auto& rows = Attributes(item);
    for (size_t i = 0; i < CompareRowCount; ++i) {
        // With worn values 10, 5 and offered values 12, 5, 3, row 0 gets an up arrow, row 1 none
        // because the values are equal, and row 2 none because the worn piece has no third
        // attribute.
        const bool both = i < wornRows.size() && i < rows.size();
        SetShown(arrows.up[i], both && wornRows[i].value < rows[i].value);
        SetShown(arrows.down[i], both && wornRows[i].value > rows[i].value);
    }
    SetShown(arrows.group, true);
}

// Switches off only the group and leaves the single arrows as they were; both functions above set
// all rows again before showing it.
void Hide(const CompareArrows& arrows) {
    SetShown(arrows.group, false);
}

}  // namespace tarnel::ItemDetails
