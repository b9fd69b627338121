/*
 * Builds a table of formulas, closures that turn a level and a rarity row into a rounded base
 * value.
 */
#include "player/RandomAttributeData.h"

#include "engine/core/Math.h"

namespace tarnel {

namespace {

// `perLevel` × coefficient × level plus `perMinValue` × minValue; the
// minValue product is taken in single precision.
RandomAttributeData ScaledKind(StatType type, double perLevel, float perMinValue) {
    return {type, [perLevel, perMinValue](double level, const ItemRarityData& row) {
                const float fromMin = row.minValue * perMinValue;
                // For Hp at level 3 with coefficient 2 and minValue 5: 2 × 3 × 100 + 50 = 650.
                return engine::RoundHalfEven(row.coefficient * level * perLevel + fromMin);
            }};
}

}  // namespace

std::vector<RandomAttributeData> RandomAttributeData::CreateList() {
    return {
        ScaledKind(StatType::Hp, 100, 10),
        ScaledKind(StatType::Attack, 10, 10),
        ScaledKind(StatType::Defense, 5, 5),
        {StatType::AttackSpeed,
         [](double level, const ItemRarityData& row) {
             // Speed gains 1 a level and ignores the coefficient: speedMinValue 3 at level 2 gives
             // 5.
             return engine::RoundHalfEven(row.speedMinValue + level);
         }},
    };
}

}  // namespace tarnel
