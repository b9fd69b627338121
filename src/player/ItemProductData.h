#pragma once
// One entry of the item catalogue ("product_items", "product_equipments").
#include <cstdint>
#include <string>

#include "model/Enums.h"

namespace engine {
class JsonValue;
}

namespace tarnel {

class ItemProductData {
  public:
    // Unique over both catalogue tables; owned items keep it as `item_id`.
    int32_t id = 0;
    ItemRarity rarity = ItemRarity::Common;
    std::string sprite;
    std::string name;
    std::string description;
    // The only effect the inventory acts on is "Heal".
    std::string effect;
    // For "Heal": the percentage of maximum health restored.
    int32_t value = 0;
    std::string stringValue;
    bool countable = false;
    int32_t probability = 0;
    int32_t proability_by_level = 0;
    ItemType item_type = ItemType::Head;
    int32_t sale_coin = 10;
    // A skill the piece always carries, at the piece's level; 0 for none.
    int32_t skill_id = 0;

    float GetWeight(int32_t level) const {
        return static_cast<float>(probability + proability_by_level * level);
    }
    // "[普通的]名字" in the rarity's colour.
    std::string DisplayName() const;
    std::string DisplayDescription() const;
};

void ReadRow(const engine::JsonValue& j, ItemProductData& entry);

}  // namespace tarnel
