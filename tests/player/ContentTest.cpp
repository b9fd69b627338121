// The shipped tables and pictures, checked for what the queries and the
// board rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ConfigTables.h"
#include "combat/CombatDataManager.h"
#include "engine/render/SpriteCatalog.h"
#include "player/GameDataConfig.h"
#include "player/ItemManager.h"

namespace tarnel {
namespace {

// Both managers are filled from one fresh set of shipped tables for each test. The log is the
// first member, so it captures before the managers are built and is destroyed after them.
class ContentTest : public ::testing::Test {
  protected:
    // UseTables throws away the module left by an earlier test and starts an empty one. The
    // shipped tables are then copied in under their own names, so nothing from another test
    // remains.
    void SetUp() override {
        auto& config = testing::UseTables({});
        for (auto& asset : GameDataConfig::ReadContentTables())
            config.gameDataConfig[asset.name] = asset.text;
        // The managers load last, once the config module holds each table. Whatever they complain
        // about lands in the log that the tests inspect.
        combat.LoadData();
        items.OnCreate({});
    }
    testing::LogLines log;
    CombatDataManager combat;
    ItemManager items;
};

TEST_F(ContentTest, EveryTableLoadsWithoutErrors) {
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_FALSE(combat.Heroes.empty());
    EXPECT_FALSE(combat.Items.empty());
    EXPECT_FALSE(items.equipmentProductDatas.empty());
}

TEST_F(ContentTest, HeroForTheBoardExists) {
    HeroData hero = combat.GetHeroWithUpgradesByPrecedence(0);
    EXPECT_FALSE(hero.name.empty());
    EXPECT_GT(hero.health, 0);
    std::set<int32_t> ids;
    // insert reports false in second when the id was already there, so a duplicate fails and names
    // itself.
    for (const auto& h : combat.Heroes) EXPECT_TRUE(ids.insert(h.id).second) << "hero id " << h.id;
}

// These lookups throw when the tables don't give them what they need, so a missing throw is the
// result under test. The effect names are the strings passed to the lookup and must match the rows
// in the tables.
TEST_F(ContentTest, BoardItemQueriesFindTheirSingleRows) {
    EXPECT_NO_THROW(combat.GetItemByEffect("Mine"));
    EXPECT_NO_THROW(combat.GetItemByEffect("Chest"));
    EXPECT_NO_THROW(combat.GetItemByEffect("Heal"));
    EXPECT_NO_THROW(combat.GetItemByEffect("Shop"));
    // Consumption compares exactly, so the coin row must be spelled "Coin".
    EXPECT_EQ(combat.GetCoin(4).effect, "Coin");
    EXPECT_NO_THROW(combat.GetChoseSkill(1));
    const HeroData& hero = combat.GetHeroWithUpgradesByPrecedence(0);
    // The hero's own filter is passed along, and what comes back must not be a mine. This checks a
    // single call, not every possible result.
    EXPECT_NE(combat.GetItemByEffect("random", hero.itemFilter).effect, "Mine");
    // Has searches information, warnings and errors, so the text is found at whatever level it was
    // logged, including during SetUp.
    EXPECT_FALSE(log.Has("No items after filtering"));
}

// Names must be unique as well as plentiful, so copies of one enemy can't make up the 24.
TEST_F(ContentTest, EnemiesComeInEnoughKindsAndSomeHide) {
    EXPECT_GE(combat.Enemies.size(), 24u);
    int hidden = 0;
    std::set<std::string> names;
    for (const auto& e : combat.Enemies) {
        hidden += e.is_hide;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    }
    EXPECT_GT(hidden, 0);
    // Integer division rounds the limit down: with 24 enemies it is 6, so at most 5 may hide, and
    // 27 enemies give the same limit.
    EXPECT_LT(hidden, static_cast<int>(combat.Enemies.size()) / 4);
}

// Share of a layer's enemies per rarity, as map generation rolls them.
std::map<ItemRarity, float> RarityShares(const std::vector<EnemyItemRarity>& rows, int layer) {
    // Rows of the same rarity add up, and a rarity with no row gets no entry at all. Weights of
    // 60, 30 and 10 become shares of 0.6, 0.3 and 0.1.
    std::map<ItemRarity, float> shares;
    float total = 0;
    for (const auto& row : rows) {
        shares[row.rarity] += row.GetWeight(layer);
        total += row.GetWeight(layer);
    }
    // Needs a total above zero, so at least one row must carry weight on the layer asked for.
    for (auto& [rarity, share] : shares) share /= total;
    return shares;
}

// Three views of the same curve: the first layer is mild, the strong share doesn't fall on the way
// down, and deep layers offer everything.
TEST_F(ContentTest, EnemyRaritiesGrowFiercerWithDepth) {
    auto first = RarityShares(combat.enemyItemRarityList, 1);
    EXPECT_GE(first[ItemRarity::Common] + first[ItemRarity::Uncommon], 0.8f);
    // Indexing the map adds a missing rarity with share 0, so this holds both for a row of weight
    // 0 and for no row. The comparison is exact because zero divided by the total stays zero.
    for (ItemRarity r : {ItemRarity::Epic, ItemRarity::Legendary, ItemRarity::Mythic})
        EXPECT_EQ(first[r], 0);

    float previousStrong = 0;
    // Layers must be listed in rising order, since each share is compared with the one before. An
    // equal share passes, so the curve may level off.
    for (int layer : {5, 10, 20, 40}) {
        auto shares = RarityShares(combat.enemyItemRarityList, layer);
        const float strong =
            shares[ItemRarity::Epic] + shares[ItemRarity::Legendary] + shares[ItemRarity::Mythic];
        EXPECT_GE(strong, previousStrong) << "layer " << layer;
        previousStrong = strong;
    }
    auto deep = RarityShares(combat.enemyItemRarityList, 60);
    // The casts run over rarity values 0 to 5. A rarity without a row reads as 0 and fails here,
    // unlike in the first layer's check.
    for (int r = 0; r < 6; ++r) EXPECT_GT(deep[static_cast<ItemRarity>(r)], 0) << r;
}

TEST_F(ContentTest, CatalogueIdsAreUniqueAcrossBothTables) {
    std::set<int32_t> ids;
    // This list holds equipment and other items together, so one set is enough to catch an id used
    // in both.
    for (const auto& entry : items.itemProductDatas)
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
}

TEST_F(ContentTest, PotionIsTheHealingStack) {
    const ItemProductData* potion = items.GetItemProductData(4000);
    // Stops the test here when the id is unknown, because the lines below dereference the pointer.
    ASSERT_NE(potion, nullptr);
    EXPECT_TRUE(potion->countable);
    EXPECT_EQ(potion->effect, "Heal");
    EXPECT_EQ(potion->value, 30);
    EXPECT_EQ(potion->item_type, ItemType::Potion);
    std::set<ItemType> kinds;
    // Equipment is skipped, so the sale price and the kinds are checked for the remaining items
    // only.
    for (const auto& entry : items.itemProductDatas)
        if (!IsEquipment(entry.item_type)) {
            kinds.insert(entry.item_type);
            EXPECT_GT(entry.sale_coin, 0) << entry.id;
        }
    // Comparing whole sets works both ways: each of the five kinds must occur, and no other kind
    // may.
    EXPECT_EQ(kinds, (std::set<ItemType>{ItemType::Currency, ItemType::Diamond, ItemType::Scroll,
                                         ItemType::Book, ItemType::Potion}));
}

// Walks item types 0 to 11 and rarities 0 to 5, which makes 72 pairs. A pair without entries
// counts 0 and fails, so a gap in the table can't go unnoticed.
TEST_F(ContentTest, EverySlotHasDrawablePiecesOfEveryRarity) {
    for (int type = 0; type < 12; ++type) {
        const auto pieces = items.GetProductDataByItemType(static_cast<ItemType>(type));
        for (int rarity = 0; rarity < 6; ++rarity) {
            int count = 0;
            for (const auto& p : pieces) {
                if (p.rarity != static_cast<ItemRarity>(rarity)) continue;
                ++count;
                // A piece of weight 0 would count towards the two required here and still never be
                // drawn by weight.
                EXPECT_GT(p.GetWeight(1), 0) << p.id;
                EXPECT_FALSE(p.name.empty()) << p.id;
            }
            EXPECT_GE(count, 2) << "type " << type << " rarity " << rarity;
        }
    }
}

TEST_F(ContentTest, FixedSkillsAreFromTheSkillCatalogue) {
    // Every skill that may be rolled onto equipment (the base regeneration may not).
    const std::set<int32_t> catalogue = {10001, 10002, 10003, 10004, 10005, 10006, 10008,
                                         10009, 10010, 10011, 10012, 10014, 10015, 10018,
                                         10019, 10020, 10021, 10022, 10023, 10024, 10025,
                                         10026, 10029, 10030, 10031, 10032, 10033};
    int withSkill = 0;
    for (const auto& entry : items.equipmentProductDatas) {
        // Zero means the piece has no fixed skill, so it is not looked up in the catalogue.
        if (entry.skill_id == 0) continue;
        ++withSkill;
        EXPECT_TRUE(catalogue.count(entry.skill_id)) << entry.id << " has skill " << entry.skill_id;
    }
    EXPECT_GT(withSkill, 0);
    // Together with the check above, some pieces must carry a fixed skill and at least one must
    // not.
    EXPECT_LT(withSkill, static_cast<int>(items.equipmentProductDatas.size()));
}

// Gathers the fixed card and interface pictures, then adds the location named by each table row,
// so a new row is covered without changing this test.
TEST_F(ContentTest, EveryPictureLocationResolves) {
    auto& sprites = engine::SpriteCatalog::Get();
    // Nothing below means anything without a loaded catalogue, so a failed load ends the test.
    ASSERT_TRUE(sprites.Load());
    std::vector<std::string> locations = {"Card/Frame_Common",
                                          "Card/Frame_Uncommon",
                                          "Card/Frame_Rare",
                                          "Card/Frame_Epic",
                                          "Card/Frame_Legendary",
                                          "Card/Frame_Mythic",
                                          "Card/HeroBorder",
                                          "Card/Back",
                                          "Card/Heart",
                                          "Card/BarBack",
                                          "Card/BarFill",
                                          "Card/NamePlate",
                                          "Card/Weapon",
                                          "UI/Coin",
                                          "UI/Diamond",
                                          "UI/Energy",
                                          "UI/Panel",
                                          "UI/Button",
                                          "UI/ButtonGreen",
                                          "UI/Dim",
                                          "UI/Background",
                                          "UI/Bar",
                                          "UI/BarFill",
                                          "UI/Tip",
                                          "UI/Chest",
                                          "UI/Level"};
    for (const auto& h : combat.Heroes) locations.push_back(h.sprite);
    for (const auto& e : combat.Enemies) locations.push_back(e.sprite);
    for (const auto& i : combat.Items) locations.push_back(i.sprite);
    for (const auto& p : items.itemProductDatas) locations.push_back(p.sprite);
    // The quotes in the message make an empty location visible as ''.
    for (const auto& location : locations)
        EXPECT_TRUE(sprites.Has(location)) << "'" << location << "'";
    // Runs the item manager's own check as well, which reports through the log and not through a
    // return value.
    items.CheckAssetsData();
    EXPECT_FALSE(log.Has("not found resource:"));
}

}  // namespace
}  // namespace tarnel
