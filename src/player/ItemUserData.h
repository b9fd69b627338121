#pragma once
// One owned or dropped item as the save file keeps it. An empty `uid` or
// `group` is an absent one and is left out of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Enums.h"
#include "player/EquipmentAttributeData.h"

namespace tarnel {

class ItemProductData;

class ItemUserData {
  public:
    std::string uid;
    int32_t item_id = 0;
    int32_t count = 0;
    int32_t level = 0;
    std::string group;
    int32_t strengthen = 0;
    // Absent for anything that is not equipment.
    std::optional<std::vector<EquipmentAttributeData>> attributes;
    std::optional<std::vector<EquipmentAttributeData>> strength_attributes;
    std::vector<int32_t> skill_ids;
    bool isLock = false;

    bool operator==(const ItemUserData&) const = default;

    // The catalogue entry of `item_id` in the running item catalogue, looked
    // up each time; null when there is none.
    const ItemProductData* itemProductData() const;
    // The entry's type; Head when the catalogue does not know the id.
    ItemType item_type() const;
    // Negative when this item goes first. When either is not equipment, by
    // type, highest first (so every potion or scroll comes before any piece);
    // equipment by rarity, highest first.
    int CompareTo(const ItemUserData& other) const;
    // The same order on the items' catalogue entries (null for an id the
    // catalogue does not know), for sorts that look each item up once.
    static int CompareProducts(const ItemProductData* mine, const ItemProductData* theirs);
};

}  // namespace tarnel
