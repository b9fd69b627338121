/*
 * Resolves an owned item to its catalogue entry through the running ItemManager and orders items
 * by those entries. Without a manager or an entry, an item counts as a Common Head piece, in
 * item_type and in sorting alike.
 */
#include "player/ItemUserData.h"

#include "engine/services/ModuleRegistry.h"
#include "player/ItemManager.h"

namespace tarnel {

namespace {
// Positive when theirs is larger, which puts theirs first: 1 against 4 gives 3. Enum values are
// small, so the subtraction cannot overflow.
int Descending(int mine, int theirs) {
    return theirs - mine;
}
}  // namespace

const ItemProductData* ItemUserData::itemProductData() const {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items ? items->GetItemProductData(item_id) : nullptr;
}

ItemType ItemUserData::item_type() const {
    const ItemProductData* product = itemProductData();
    return product ? product->item_type : ItemType::Head;
}

int ItemUserData::CompareTo(const ItemUserData& other) const {
    return CompareProducts(itemProductData(), other.itemProductData());
}

int ItemUserData::CompareProducts(const ItemProductData* mine, const ItemProductData* theirs) {
    const int myType = static_cast<int>(mine ? mine->item_type : ItemType::Head);
    const int theirType = static_cast<int>(theirs ? theirs->item_type : ItemType::Head);
    constexpr int lastSlot = static_cast<int>(ItemType::EquipmentSlotCount);
    if (myType > lastSlot || theirType > lastSlot) return Descending(myType, theirType);
    const int myRarity = static_cast<int>(mine ? mine->rarity : ItemRarity::Common);
    const int theirRarity = static_cast<int>(theirs ? theirs->rarity : ItemRarity::Common);
    // Equal rarities give 0 even for different slots, so their order is left to the sort.
    return Descending(myRarity, theirRarity);
}

}  // namespace tarnel
