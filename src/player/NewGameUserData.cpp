/*
 * Builds a new player's record in memory, starting with the drops. Slot types are thinned out at
 * random, then the equipment source supplies an item id, attributes and skills for each type left.
 * If any type has no item to draw, both creation functions return nullopt, so no half-filled
 * record gets out.
 */
#include "player/NewGameUserData.h"

#include "engine/core/Log.h"
#include "player/ItemId.h"

namespace tarnel {

namespace {
constexpr int StartingDropLevel = 1;
constexpr int MissingStartingTypes = 2;
constexpr double PremiumTreasureLeadSeconds = 8 * 60;

// Each draw uses the current size of the list, so the second cannot hit the type already removed.
// Erasing keeps the rest in slot order.
std::vector<ItemType> StartingDropTypes(engine::Random& random) {
    std::vector<ItemType> types;
    for (size_t i = 0; i < EquipmentSlotCount; ++i) types.push_back(static_cast<ItemType>(i));
    for (int i = 0; i < MissingStartingTypes; ++i)
        types.erase(types.begin() + random.Range(0, static_cast<int>(types.size())));
    return types;
}
}  // namespace

std::optional<ItemUserDataList> CreateNewUserDataDropItems(engine::Random& random,
                                                           IStartingEquipmentSource& source) {
    ItemUserDataList drops;
    for (ItemType type : StartingDropTypes(random)) {
        std::optional<int32_t> itemId = source.DrawCommonItemId(type);
        if (!itemId) {
            engine::Log::Error("CreateNewUserDataDropItems: no Common equipment of type " +
                               EnumName(type));
            // Drops made so far are discarded with the local list.
            return std::nullopt;
        }
        // The list holds shared pointers, so this reference is to the item itself and not to a
        // slot in the list.
        ItemUserData& item = *drops.emplace_back(std::make_shared<ItemUserData>());
        item.uid = NewItemId();
        item.item_id = *itemId;
        item.count = 1;
        item.level = StartingDropLevel;
        item.attributes = source.GenerateCommonAttributes(StartingDropLevel);
        item.skill_ids = source.GenerateCommonSkills(StartingDropLevel);
    }
    return drops;
}

std::optional<GameUserData> CreateNewGameUserData(const engine::DateTime& startTime,
                                                  engine::Random& random,
                                                  IStartingEquipmentSource& source) {
    engine::Log::Info("CreateNewGameUserData");
    // Drops come first because they are the one step here that can fail.
    std::optional<ItemUserDataList> drops = CreateNewUserDataDropItems(random, source);
    if (!drops) return std::nullopt;
    GameUserData data;
    data.level = 1;
    data.coins = 100;
    data.energy = 240;
    data.lucky_level = 1;
    data.enemy_level = 1;
    data.inventory_size = 40;
    data.health = FullHealth;
    data.drop_items = std::move(*drops);
    data.bank_time = startTime;
    // Sets the time 480 seconds before the start: a start at 12:00:00 stores 11:52:00.
    data.premium_treasure_time = startTime.AddSeconds(-PremiumTreasureLeadSeconds);
    data.auto_sell = -1;
    data.one_key_sell = -1;
    data.sound_toggle = true;
    return data;
}

}  // namespace tarnel
