#pragma once
// A new player's record and its ten starting drops.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "player/GameUserData.h"

namespace tarnel {

// What the starting drops need from the item catalogue and equipment
// generation, all for the Common rarity row.
class IStartingEquipmentSource {
  public:
    virtual ~IStartingEquipmentSource() = default;
    // Weighted draw among the Common equipment of `type`; nullopt when none qualifies.
    virtual std::optional<int32_t> DrawCommonItemId(ItemType type) = 0;
    virtual std::vector<EquipmentAttributeData> GenerateCommonAttributes(int32_t level) = 0;
    virtual std::vector<int32_t> GenerateCommonSkills(int32_t level) = 0;
};

// Ten Common level-1 pieces: all equipment types but two removed at random,
// in slot order. Nullopt when a type has no Common piece to draw.
std::optional<ItemUserDataList> CreateNewUserDataDropItems(engine::Random& random,
                                                           IStartingEquipmentSource& source);

// `startTime` is the time reference taken at start-up. Writes nothing to disk.
std::optional<GameUserData> CreateNewGameUserData(const engine::DateTime& startTime,
                                                  engine::Random& random,
                                                  IStartingEquipmentSource& source);

}  // namespace tarnel
