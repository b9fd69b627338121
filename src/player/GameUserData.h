#pragma once
// The one persisted player record. The field order is the key order of the
// save file. A default-constructed record is what the reader starts from: a
// key missing from the file keeps the value given here.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "player/ItemUserData.h"

namespace tarnel {

inline constexpr size_t EquipmentSlotCount = 12;
inline constexpr size_t AddAttributeCount = 17;
// Health above any real maximum: the hero starts at full health.
inline constexpr double FullHealth = 2147483647;

// Items are shared: panels and messages hold the record's own entries.
using ItemUserDataList = std::vector<std::shared_ptr<ItemUserData>>;

class GameUserData {
  public:
    int32_t level = 0;
    int64_t exp = 0;
    int32_t coins = 0;
    int32_t diamonds = 0;
    int32_t enemy_level = 0;
    int64_t enemy_exp = 0;
    int32_t energy = 0;
    int32_t equipment_stive = 0;
    double health = 0;
    int32_t inventory_size = 0;
    ItemUserDataList drop_items;
    ItemUserDataList inventory_items;
    // The uid equipped in the slot of ItemType i; empty for an empty slot.
    std::array<std::string, EquipmentSlotCount> equipment_slots;
    // Permanent stat bonuses indexed by StatType.
    std::array<double, AddAttributeCount> add_attrbutes{};
    int32_t bank_level = 0;
    int32_t lucky_level = 0;
    engine::DateTime bank_time;
    std::optional<engine::DateTime> restart_time;
    std::optional<engine::DateTime> premium_treasure_time;
    std::optional<engine::DateTime> lastEnergyRecoveryTime;
    // Highest ItemRarity sold automatically, -1 for off.
    int32_t auto_sell = 0;
    int32_t one_key_sell = 0;
    bool sound_toggle = false;
    bool tips_toggle = false;
    bool auto_pick = false;
};

}  // namespace tarnel
