#pragma once
// The four combat tables and the queries map generation asks of them. A
// query for "the single row" throws when no row or more than one matches:
// the tables must keep hero ids and precedences, item effects, the coin row,
// the skill row and weapon names unique.
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatData.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

class CombatDataManager : public engine::IModule {
  public:
    std::vector<HeroData> Heroes;
    // No weapon table is loaded; weapons are made in code.
    std::vector<WeaponData> Weapons;
    std::vector<EnemyData> Enemies;
    std::vector<ItemData> Items;
    std::vector<EnemyItemRarity> enemyItemRarityList;

    void OnDestroy() override;

    // Replaces the four lists from "heroes", "enemies", "items" and "enemy_item_rarity".
    void LoadData();

    // Ascending precedence, equal keys in table order.
    std::vector<HeroData> GetHeroesByPrecedence() const;
    // Copies, so changing them leaves the table alone.
    HeroData GetHeroWithUpgradesById(int32_t id) const;
    HeroData GetHeroWithUpgradesByPrecedence(int32_t precedence) const;
    // Every hero starts from the same numbers, whatever the table says.
    static HeroData& ApplyUpgrades(HeroData& hero);
    const HeroData& GetCurrentActiveHero() const;
    int32_t GetMaxPrecidence() const;

    // Any enemy row, uniformly; `level` does not take part. Nothing when the table is empty.
    std::optional<EnemyData> GetRandomEnemyByLevel(int32_t level) const;
    // "random" draws among the rows `itemFilter` names (or, without a filter,
    // the rows of rarity above 0); any other name is the row of that effect,
    // compared without regard to case.
    ItemData& GetItemByEffect(const std::string& effectName,
                              const std::vector<std::string>& itemFilter = {});
    // The coin and skill-pick rows themselves, with `value` set: the next
    // reader sees the last amount set.
    ItemData& GetCoin(int32_t coinAmount);
    ItemData& GetChoseSkill(int32_t amount);
    // A skill's board item. No skill of the catalogue has an item record, so
    // this gives none, except the five-coin row when a "random" pick finds
    // the catalogue empty.
    std::optional<ItemData> GetSkill(const std::string& skillName);
    WeaponData GetWeapon(const std::string& weaponName) const;
};

}  // namespace tarnel
