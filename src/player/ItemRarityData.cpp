/*
 * Holds the fixed rarity table and works out a row's loot weight as the product of a lucky-level
 * weight and an enemy-rarity factor. Row packs one line of the table into an object, and
 * CreateRows returns a fresh copy of all of them on each call.
 */
#include "player/ItemRarityData.h"

#include <algorithm>

namespace tarnel {

float ItemRarityData::GetWeight(int32_t luckyLevel, int32_t enemyRarity) const {
    // Levels count from 1 and the array from 0, so level 30 reads index 29 and level 31 gives 0.
    if (luckyLevel <= 0 || luckyLevel > static_cast<int32_t>(probabilityByLevels.size())) return 0;
    // Clamping keeps the index inside the five factors: enemy rarity 5 reads column 4, and a
    // negative one reads column 0.
    const int32_t column =
        std::clamp(enemyRarity, 0, static_cast<int32_t>(probabilityByRaritys.size()) - 1);
    // Weights are relative, not percentages: Common at lucky level 1 against enemy rarity 0 gives
    // 100 * 3 = 300, Legendary at level 30 against rarity 4 gives 3 * 4 = 12.
    return probabilityByLevels[luckyLevel - 1] * probabilityByRaritys[column];
}

namespace {

// The parameters follow the table's layout, not the order of the fields. An array written with too
// few numbers still compiles and is filled up with zeros, so count the entries when editing a row.
ItemRarityData Row(ItemRarity rarity, const char* name, const char* color,
                   int32_t extraSkillPercent, float minValue, float coefficient,
                   std::array<int32_t, 4> randomSkillPercent, int32_t speedMinValue,
                   std::array<float, 5> byEnemyRarity, std::array<float, 30> byLuckyLevel) {
    ItemRarityData row;
    row.rarity = rarity;
    row.name = name;
    row.minValue = minValue;
    row.coefficient = coefficient;
    row.probabilityByLevels = byLuckyLevel;
    row.probabilityByRaritys = byEnemyRarity;
    row.color = color;
    row.attributeCount = 3;
    row.extraSkillPercent = extraSkillPercent;
    row.randomSkillPercent = randomSkillPercent;
    row.speedMinValue = speedMinValue;
    return row;
}

}  // namespace

// Keep Common first, since ItemManager::RarityColor falls back to the front row. A zero level
// weight rules a rarity out whatever the enemy: Uncommon starts at lucky level 2, Rare at 3, Epic
// at 8, Legendary at 19 and Mythic at 21.
std::vector<ItemRarityData> ItemRarityData::CreateRows() {
    return {
        Row(ItemRarity::Common, "普通", "#D7D7D7", 0, 0, 1, {5, 1, 0, 0}, 10,
            {3, 2, 0.5f, 0.001f, 0.001f},
            {100, 93, 86, 79, 72, 67, 62, 57, 52, 45, 40, 35, 30, 27, 24,
             21,  18, 15, 13, 11, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0.5f}),
        Row(ItemRarity::Uncommon, "精良", "#25D143", 0, 1, 1, {15, 7, 2, 0}, 15,
            {2, 1, 1, 0.5f, 0.001f},
            {0,  7,  10, 15, 20, 23, 26, 28.54f, 31.5f, 34, 37, 40, 42, 43, 43,
             43, 43, 40, 40, 40, 40, 38, 36,     34,    32, 30, 29, 28, 27, 26}),
        Row(ItemRarity::Rare, "稀有", "#32A2E9", 0, 5, 1.2f, {20, 20, 10, 1}, 20, {1, 1, 2, 2, 2},
            {0,      0,      4,      6,      8,      10,     12,     14.45f, 16.45f, 20.9f,
             22.8f,  24.6f,  27.3f,  29,     31,     33,     35,     40,     40.99f, 41.97f,
             42.93f, 43.79f, 44.65f, 45.44f, 46.16f, 46.81f, 46.39f, 44.9f,  43.34f, 40}),
        Row(ItemRarity::Epic, "史诗", "#D02AE7", 5, 10, 1.5f, {10, 20, 20, 5}, 25,
            {0.5f, 0.8f, 1, 2, 3},
            {0, 0, 0, 0, 0, 0, 0,  0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.7f, 1,  2,
             3, 4, 5, 6, 7, 8, 10, 12,    14,    16,   18,   20,   23,   26, 30}),
        Row(ItemRarity::Legendary, "传说", "#F38C24", 15, 20, 2, {5, 15, 30, 10}, 30,
            {0.1f, 0.5f, 0.8f, 1, 4},
            {0,     0,     0,    0,     0,     0,     0,     0,    0,     0,
             0,     0,     0,    0,     0,     0,     0,     0,    0.01f, 0.03f,
             0.06f, 0.18f, 0.3f, 0.48f, 0.72f, 1.02f, 1.38f, 1.8f, 2.28f, 3}),
        Row(ItemRarity::Mythic, "神话", "#DB3344", 25, 40, 2.8f, {1, 10, 25, 15}, 35,
            {0.03f, 0.1f, 0.5f, 1, 5},
            {0, 0, 0, 0, 0, 0,     0,     0,     0,     0,     0,     0,     0,    0,     0,
             0, 0, 0, 0, 0, 0.01f, 0.03f, 0.05f, 0.08f, 0.12f, 0.17f, 0.23f, 0.3f, 0.38f, 0.5f}),
    };
}

}  // namespace tarnel
