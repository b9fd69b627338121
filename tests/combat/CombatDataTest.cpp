/*
 * Checks how CombatDataManager loads the game's config tables and answers queries on their rows.
 * SetUp installs small JSON tables and then loads them, in that order, because LoadData reads
 * whatever tables are installed at that moment. The tests then cover hero copies, lookups that
 * need exactly one match, random item draws with their coin fallback, and repeated loads of
 * changed, broken or missing tables.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../player/ConfigTables.h"
#include "combat/CombatDataManager.h"
#include "combat/RollManager.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Random.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {
namespace {

using testing::Table;
using testing::UseTables;

// The row at index 0 is id 7 with precedence 1, while precedence 0 is id 3 at index 1, so a lookup
// that mixes up index, id and precedence gives the wrong hero. Two rows share precedence 1.
const std::string Heroes = Table({
    R"({"id":7,"precedence":1,"name":"后备","maxHealth":5,"attack":5,"defense":5})",
    R"({"id":3,"precedence":0,"name":"剑士","maxHealth":1,"attack":2,"defense":3,"health":640,)"
    R"("itemFilter":["金币袋"],"rarity":2})",
    R"({"id":9,"precedence":1,"name":"后备二"})",
});
// Only the first two rows have a rarity above zero, which leaves them as the candidates of an
// unfiltered random draw.
const std::string Items = Table({
    R"({"id":1,"name":"金币袋","effect":"Coin","value":5,"rarity":1})",
    R"({"id":2,"name":"宝箱","effect":"Chest","rarity":1})",
    R"({"id":3,"name":"入口","effect":"Mine","rarity":0})",
    R"({"id":4,"name":"泉水","effect":"Heal","rarity":0})",
    R"({"id":5,"name":"卷轴","effect":"Skill","rarity":0})",
});

class CombatDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RollManager::ClearDestroy();
        engine::Random::Global().Reseed(99);
        UseTables(
            {{"heroes", Heroes},
             {"items", Items},
             {"enemies", Table({R"({"name":"鼠怪","sprite":"Enemy/Rat"})",
                                R"({"name":"怨灵","is_hide":true})"})},
             {"enemy_item_rarity", Table({R"({"rarity":0,"appear_level":1,"weight":10})",
                                          R"({"rarity":"Epic","appear_level":5,"weight":2.5})"})}});
        data.LoadData();
    }
    testing::LogLines log;
    CombatDataManager data;
};

TEST_F(CombatDataTest, LoadsEveryTableAndCountsThem) {
    EXPECT_TRUE(log.Has("Heroes:3,Weapons:0,Enemies:2,Items:5"));
    EXPECT_TRUE(data.Enemies[1].is_hide);
    EXPECT_EQ(data.enemyItemRarityList[1].rarity, ItemRarity::Epic);
    EXPECT_FLOAT_EQ(data.enemyItemRarityList[1].weight, 2.5f);
}

TEST_F(CombatDataTest, EnemyRarityRowsWeighNothingBelowTheirLevel) {
    const EnemyItemRarity& epic = data.enemyItemRarityList[1];
    EXPECT_EQ(epic.GetWeight(4), 0);
    // The level bound is inclusive: 4 is below the row's appear_level of 5, and 5 already gets the
    // full 2.5.
    EXPECT_EQ(epic.GetWeight(5), 2.5f);
}

TEST_F(CombatDataTest, UpgradedHeroIsACopyWithTheFixedNumbers) {
    HeroData hero = data.GetHeroWithUpgradesByPrecedence(0);
    EXPECT_EQ(hero.id, 3);
    EXPECT_EQ(hero.maxHealth, 800);
    EXPECT_EQ(hero.attack, 100);
    EXPECT_EQ(hero.defense, 50);
    // Health keeps the row's 640, while the row's maxHealth, attack and defense of 1, 2 and 3 give
    // way to 800, 100 and 50.
    EXPECT_EQ(hero.health, 640);
    hero.name = "改名";
    hero.itemFilter.clear();
    EXPECT_EQ(data.Heroes[1].name, "剑士");
    EXPECT_EQ(data.Heroes[1].maxHealth, 1);
    EXPECT_EQ(data.Heroes[1].itemFilter.size(), 1u);
    EXPECT_EQ(data.GetHeroWithUpgradesById(7).maxHealth, 800);
}

TEST_F(CombatDataTest, HeroOrderAndSingleRowQueries) {
    auto ordered = data.GetHeroesByPrecedence();
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].id, 3);
    EXPECT_EQ(ordered[1].id, 7);  // equal precedences keep table order
    EXPECT_EQ(ordered[2].id, 9);
    EXPECT_EQ(data.GetCurrentActiveHero().id, 7);
    EXPECT_EQ(data.GetMaxPrecidence(), 1);
    EXPECT_THROW(data.GetHeroWithUpgradesByPrecedence(1), std::runtime_error);  // two heroes
    EXPECT_THROW(data.GetHeroWithUpgradesById(42), std::runtime_error);         // none
    EXPECT_THROW(data.GetWeapon("剑"), std::runtime_error);                     // no weapon table
}

TEST_F(CombatDataTest, EffectNamesIgnoreLetterCase) {
    for (const char* name : {"Mine", "mine", "MINE"})
        EXPECT_EQ(data.GetItemByEffect(name).id, 3) << name;
    EXPECT_EQ(data.GetItemByEffect("chest").id, 2);
    for (const char* name : {"min", "mines", "Shop"}) {
        try {
            data.GetItemByEffect(name);
            // Reached only when the lookup returns normally, which would otherwise let the loop
            // pass unnoticed.
            ADD_FAILURE() << name << " found a row";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "No row for item effect \"" + std::string(name) + "\"");
        }
    }
}

TEST_F(CombatDataTest, RandomItemHonoursTheHeroFilterExactly) {
    // The name with a space in it matches no row, so the spring is the sole candidate. Its rarity
    // is 0, so a filter also admits rows that an unfiltered draw skips.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(data.GetItemByEffect("random", {"泉水", "宝 箱"}).name, "泉水");
}

TEST_F(CombatDataTest, RandomItemWithoutFilterSkipsRarityZero) {
    for (int i = 0; i < 50; ++i) EXPECT_GT(data.GetItemByEffect("random").rarity, 0);
}

TEST_F(CombatDataTest, RandomItemWithNothingLeftGivesFiveCoins) {
    const ItemData& row = data.GetItemByEffect("random", {"不存在"});
    EXPECT_EQ(row.effect, "Coin");
    EXPECT_EQ(row.value, 5);
    EXPECT_TRUE(log.Has("No items after filtering, make sure this is intended"));
}

TEST_F(CombatDataTest, SkillsHaveNoBoardItemAndAnEmptyCatalogueGivesFiveCoins) {
    const std::optional<ItemData> none = data.GetSkill("random");  // no skill catalogue running
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->effect, "Coin");
    EXPECT_EQ(none->value, 5);
    engine::ModuleRegistry::CreateModule<SkillManager>();
    EXPECT_FALSE(data.GetSkill("random").has_value());
    EXPECT_FALSE(data.GetSkill("吸血").has_value());
    // The fixture tears no modules down, so the test removes its own; a later test in the same
    // process could otherwise find a catalogue running.
    engine::ModuleRegistry::DestroyModule<SkillManager>();
}

TEST_F(CombatDataTest, CoinAndSkillRowsKeepTheLastAmount) {
    data.GetCoin(7);
    // The amount is written into the manager's own row and replaces the earlier 7 instead of
    // adding to it, so later readers of Items see 3.
    EXPECT_EQ(data.GetCoin(3).value, 3);
    EXPECT_EQ(data.Items[0].value, 3);
    EXPECT_EQ(data.GetChoseSkill(2).id, 5);
    EXPECT_EQ(data.Items[4].value, 2);
}

TEST_F(CombatDataTest, EachLoadGivesTheTablesRowsAsTheyStandNow) {
    data.GetCoin(7);
    data.LoadData();
    // The reload builds the rows again from the table text, so the 7 is gone and the table's 5 is
    // back.
    EXPECT_EQ(data.Items[0].value, 5) << "an amount set on the last load's rows";

    auto& tables = GameConfigDataManager::Instance()->gameDataConfig;
    tables["items"] = Table({R"({"id":8,"name":"钱袋","effect":"Coin","value":9})"});
    data.LoadData();
    ASSERT_EQ(data.Items.size(), 1u);
    EXPECT_EQ(data.Items[0].value, 9);

    tables["heroes"] = "{\"gameData\": [";
    for (int load = 1; load <= 2; ++load) {
        // Cleared before each load, so the second pass needs a fresh message and cannot pass on
        // the first one's.
        log.errors.clear();
        data.LoadData();
        EXPECT_TRUE(data.Heroes.empty());
        ASSERT_EQ(log.errors.size(), 1u) << "an unreadable table is told on load " << load;
        EXPECT_NE(log.errors[0].find("heroes"), std::string::npos) << log.errors[0];
    }
}

TEST_F(CombatDataTest, TwoRowsForOneEffectIsAnError) {
    UseTables({{"items", Table({R"({"effect":"Coin"})", R"({"effect":"COIN"})"})}});
    data.LoadData();
    // The two names differ only in case, so both rows match and the lookup throws instead of
    // choosing one.
    EXPECT_THROW(data.GetCoin(1), std::runtime_error);
}

TEST_F(CombatDataTest, RandomEnemyComesFromTheTable) {
    for (int i = 0; i < 20; ++i) {
        auto enemy = data.GetRandomEnemyByLevel(i);
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->name == "鼠怪" || enemy->name == "怨灵");
    }
}

TEST_F(CombatDataTest, MissingTablesLeaveEmptyListsAndSayWhich) {
    UseTables({});
    data.LoadData();
    // SetUp has already filled these lists, so the second load must also drop the old rows.
    EXPECT_TRUE(data.Heroes.empty());
    EXPECT_TRUE(data.Items.empty());
    EXPECT_TRUE(log.Has("Cannot load heroes data!"));
    EXPECT_TRUE(log.Has("Cannot load enemy_item_rarity data!"));
    EXPECT_FALSE(data.GetRandomEnemyByLevel(1));
}

}  // namespace
}  // namespace tarnel
