/*
 * Turns a catalogue entry's translation keys into coloured text and fills entries from their JSON
 * rows. The rarity colour comes from a static function, so the texts need no live ItemManager.
 */
#include "player/ItemProductData.h"

#include "model/GameConfigFields.h"
#include "model/LocalizationUtils.h"
#include "player/ItemManager.h"

namespace tarnel {

// A name without translation leaves just the bracketed rarity, still coloured.
std::string ItemProductData::DisplayName() const {
    const std::string text = "[" + LocalizationUtils::GetItemRarityDisplayName(rarity) + "]" +
                             LocalizationUtils::GetTranslation(name).value_or("");
    return LocalizationUtils::SetColor(text, ItemManager::RarityColor(rarity));
}

std::string ItemProductData::DisplayDescription() const {
    return LocalizationUtils::SetColor(LocalizationUtils::GetTranslation(description).value_or(""),
                                       "#E0AD7B");
}

// The strings are the keys looked up in the table rows, so renaming one, "proability_by_level"
// included, means changing the data with it.
void ReadRow(const engine::JsonValue& j, ItemProductData& entry) {
    ReadField(j, "id", entry.id);
    ReadField(j, "rarity", entry.rarity);
    ReadField(j, "sprite", entry.sprite);
    ReadField(j, "name", entry.name);
    ReadField(j, "description", entry.description);
    ReadField(j, "effect", entry.effect);
    ReadField(j, "value", entry.value);
    ReadField(j, "stringValue", entry.stringValue);
    ReadField(j, "countable", entry.countable);
    ReadField(j, "probability", entry.probability);
    ReadField(j, "proability_by_level", entry.proability_by_level);
    ReadField(j, "item_type", entry.item_type);
    ReadField(j, "sale_coin", entry.sale_coin);
    ReadField(j, "skill_id", entry.skill_id);
}

}  // namespace tarnel
