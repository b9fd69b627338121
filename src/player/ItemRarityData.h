#pragma once
// One row of the rarity table: colour, loot weights and generation numbers.
// The six rows are fixed in the program.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Enums.h"

namespace tarnel {

class ItemRarityData {
  public:
    ItemRarity rarity = ItemRarity::Common;
    std::string name;
    float minValue = 0;
    float coefficient = 0;
    // One weight per lucky level 1–30.
    std::array<float, 30> probabilityByLevels{};
    // One factor per enemy rarity Common–Legendary.
    std::array<float, 5> probabilityByRaritys{};
    std::string color;
    int32_t attributeCount = 0;
    int32_t extraSkillPercent = 0;
    // Weights per skill grade C, B, A, S.
    std::array<int32_t, 4> randomSkillPercent{};
    int32_t speedMinValue = 0;

    // 0 outside lucky levels 1–30. Mythic enemies have no column of their
    // own and use the Legendary one, the strongest.
    float GetWeight(int32_t luckyLevel, int32_t enemyRarity) const;

    // Common to Mythic, in that order.
    static std::vector<ItemRarityData> CreateRows();
};

}  // namespace tarnel
