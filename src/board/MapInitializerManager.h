#pragma once
// Fills cards with entities: the whole board when a room loads, then one
// card at a time as new cards join the board or a killed enemy leaves loot.
// It decides what a free card becomes (mine, loot, chest or enemy) and
// computes an enemy's numbers from the layer, its rarity and random shares.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"
#include "model/Enums.h"

namespace tarnel {

class Card;
class Hero;
class ItemUserData;
class MapManager;

class MapInitializerManager : public engine::IModule {
  public:
    static constexpr int32_t kDropItemId = 4000;

    // `tier` is not used.
    void InitializeMap(MapManager& board, const std::shared_ptr<Hero>& hero, int tier);
    void GenerateCard(const MapManager& board, Card* cardOnMap, engine::Vec2 mapPosition);

    // The `mapPosition` arguments are carried along; the card's own positions count.
    void CreateEnemy(Card* cardOnMap, engine::Vec2 mapPos);
    void CreateItem(Card* cardOnMap, engine::Vec2 mapPosition, const std::string& effectName);
    void CreateCoin(Card* cardOnMap, engine::Vec2 mapPosition, int coinAmount);
    void CreateChoseSkill(Card* cardOnMap, engine::Vec2 mapPosition, int amount);
    // Places loot that is already in the record's board items.
    void CreateDropItem(Card* cardOnMap, engine::Vec2 mapPosition,
                        const ItemUserData& itemUserData);
    // New loot, added to the record first; the card keeps what it showed until then.
    void CreateDropItem(Card* cardOnMap, engine::Vec2 mapPosition, int item_id);
    void CreateDropEquipment(Card* cardOnMap, engine::Vec2 mapPosition, ItemRarity rarity);
    // A killed enemy's loot: equipment or coins. `level` is not used.
    void CreateDropLoot(const MapManager& board, Card* cardOnMap, engine::Vec2 mapPosition,
                        int level, ItemRarity rarity);

    // Base percentage of an equipment drop by the killed enemy's rarity.
    static int GetDropEequipmentPercent(ItemRarity enemyItemRarity);
    // Percentage points of variation; draws for the rarities that vary.
    static int GetUndulate(int enemyLevel, ItemRarity rarity);
    static double GetExtraHealth(int enemyLevel, ItemRarity rarity);
    static int GenerateEnemyAttackSpeed(ItemRarity rarity, int level);
    static int GetAttackSpeedUndulate(ItemRarity rarity);

    struct EnemyStats {
        double health = 0, attack = 0, defense = 0;
    };
    // The layer's numbers before any variation.
    static EnemyStats GetBaseStats(int enemyLevel);
    // Splits `undulate` into health, attack and defense shares that sum to it.
    static std::array<float, 3> SplitUndulate(int undulate);

    int createCardIndex = 0;
    int createMineIndex = 0;

  private:
    void InitHero(const std::shared_ptr<Hero>& hero, Card* card);
    engine::Task<void> PlaceNewDropItem(Card* cardOnMap, engine::Vec2 mapPosition, int item_id);
    engine::Task<void> PlaceNewDropEquipment(Card* cardOnMap, engine::Vec2 mapPosition,
                                             ItemRarity rarity);
};

}  // namespace tarnel
