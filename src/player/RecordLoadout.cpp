/*
 * Translates the live player record into the plain values a fight asks for, fetching the record
 * anew in each call. Without a live record the bonuses are empty and the other answers are
 * nullopt. A worn piece takes two look-ups: the slot's uid finds the owned item in the inventory,
 * and that item's id finds its catalogue entry.
 */
#include "player/RecordLoadout.h"

#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"

namespace tarnel {

namespace {
const ItemUserData* OwnedItem(const GameUserData& record, const std::string& uid) {
    for (const auto& item : record.inventory_items)
        if (item && item->uid == uid) return item.get();
    return nullptr;
}

const ItemProductData* CatalogueEntry(int32_t itemId) {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items ? items->GetItemProductData(itemId) : nullptr;
}
}  // namespace

std::vector<double> RecordLoadout::Bonuses() const {
    const GameUserData* record = GameDataManager::LiveRecord();
    return record ? std::vector<double>(record->add_attrbutes.begin(), record->add_attrbutes.end())
                  : std::vector<double>{};
}

std::optional<WornPiece> RecordLoadout::Worn(int32_t slot) const {
    const GameUserData* record = GameDataManager::LiveRecord();
    // `slot` must be a valid index into equipment_slots. An empty uid there means nothing is worn.
    if (!record || record->equipment_slots[slot].empty()) return std::nullopt;
    const ItemUserData* owned = OwnedItem(*record, record->equipment_slots[slot]);
    const ItemProductData* entry = owned ? CatalogueEntry(owned->item_id) : nullptr;
    if (!entry) return std::nullopt;
    WornPiece piece{entry->item_type, owned->level, {}, {entry->skill_id}};
    if (owned->attributes)
        for (const EquipmentAttributeData& attribute : *owned->attributes)
            piece.attributes.emplace_back(attribute.type, attribute.value);
    // The catalogue's skill is already first in the list; the item's own skills follow it in their
    // stored order.
    piece.skills.insert(piece.skills.end(), owned->skill_ids.begin(), owned->skill_ids.end());
    return piece;
}

std::optional<double> RecordLoadout::KeptHealth() const {
    const GameUserData* record = GameDataManager::LiveRecord();
    return record ? std::optional(record->health) : std::nullopt;
}

}  // namespace tarnel
