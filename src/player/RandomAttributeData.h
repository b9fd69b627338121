#pragma once
// The four kinds of random equipment attribute and how a piece's level and
// rarity give each its base value.
#include <functional>
#include <vector>

#include "model/Enums.h"
#include "player/ItemRarityData.h"

namespace tarnel {

class RandomAttributeData {
  public:
    StatType statType = StatType::Hp;
    // (level, rarity row) → base value, a whole number.
    std::function<double(double, const ItemRarityData&)> generateValuFunc;

    float GetWeight() const { return 100; }

    // Hp, Attack, Defense, AttackSpeed, in that order.
    static std::vector<RandomAttributeData> CreateList();
};

}  // namespace tarnel
