#pragma once
// Rows of the four combat tables ("heroes", "enemies", "items",
// "enemy_item_rarity") and the weapon record a pawn holds. Plain values:
// copying a row shares nothing with the table.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Enums.h"

namespace engine {
class JsonValue;
}

namespace tarnel {

class HeroData {
  public:
    int32_t id = 0;
    ItemRarity rarity = ItemRarity::Common;
    double maxHealth = 0;
    double health = 0;
    double attack = 0;
    double defense = 0;
    std::string name;
    std::string sprite;
    std::string weapon;
    std::string effect;
    std::string description;
    std::vector<int32_t> upgradeCosts;
    std::vector<std::string> weaponFilter;
    // Names of the board items a random item draw may give this hero.
    std::vector<std::string> itemFilter;
    int32_t nextUpgradeCost = 0;
    // Map generation takes the hero with precedence 0.
    int32_t precedence = 0;
};

class EnemyData {
  public:
    int32_t id = 0;
    // Map generation computes an enemy's numbers from the layer; these are
    // only a guide for whoever writes the table.
    int32_t health = 0;
    int32_t attack = 0;
    int32_t defense = 0;
    std::string name;
    ItemRarity rarity = ItemRarity::Common;
    int32_t level = 0;
    std::string sprite;
    bool is_hide = false;

    float GetWeight() const { return 1; }
};

class ItemData {
  public:
    int32_t id = 0;
    std::string name;
    // Coins or skill picks, or the item's level, as map generation places it.
    int32_t value = 0;
    std::string effect;
    // A random draw without a hero filter only takes rows above 0.
    int32_t rarity = 0;
    std::string sprite;
    std::string desc;
};

class EnemyItemRarity {
  public:
    ItemRarity rarity = ItemRarity::Common;
    int32_t appear_level = 0;
    float weight = 0;

    float GetWeight(int32_t enemyLevel) const { return enemyLevel < appear_level ? 0.0f : weight; }
};

class WeaponData {
  public:
    int32_t id = 0;
    std::string name;
    double value = 0;
    std::vector<int32_t> valueDeviance;
    std::string effect;
    ItemRarity rarity = ItemRarity::Common;
    std::string sprite;
    std::string soundPrefix;
};

void ReadRow(const engine::JsonValue& j, HeroData& row);
void ReadRow(const engine::JsonValue& j, EnemyData& row);
void ReadRow(const engine::JsonValue& j, ItemData& row);
void ReadRow(const engine::JsonValue& j, EnemyItemRarity& row);
void ReadRow(const engine::JsonValue& j, WeaponData& row);

}  // namespace tarnel
