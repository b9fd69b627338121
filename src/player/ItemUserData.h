#pragma once
// One owned or dropped item as the save file keeps it. An empty `uid` or
// `group` is an absent one and is left out of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/EquipmentAttributeData.h"

namespace tarnel {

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
};

}  // namespace tarnel
