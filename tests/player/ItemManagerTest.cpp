/*
 * Tests the catalogue behind the items: rarity rows and their weights, attribute base values,
 * product entries, the look-ups of ItemManager, and the reading of the JSON tables that feed them.
 * UseTables installs table texts in the configuration, GetGameData turns a table into typed rows,
 * and ItemManager loads its vectors from them in OnCreate, so tables must be in place before that
 * call. LogLines collects what is logged, as faulty tables are reported there and not by
 * exceptions. The last tests cover the start-up step that runs configuration components once and
 * the loading of table files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "ConfigTables.h"
#include "engine/scene/SceneManager.h"
#include "player/GameConfig.h"
#include "player/GameDataConfig.h"
#include "player/ItemManager.h"
#include "player/RandomAttributeData.h"

namespace tarnel {
namespace {

using testing::LogLines;
using testing::Table;
using testing::UseTables;

// Uses the rarity's number as the index, so it depends on the row order that the next test checks.
// An index out of range throws instead of reading past the end.
const ItemRarityData& RowOf(const std::vector<ItemRarityData>& rows, ItemRarity rarity) {
    return rows.at(static_cast<size_t>(rarity));
}

TEST(ItemRarityData, RowsComeInRarityOrderWithTheirColours) {
    auto rows = ItemRarityData::CreateRows();
    ASSERT_EQ(rows.size(), 6u);
    const char* colors[] = {"#D7D7D7", "#25D143", "#32A2E9", "#D02AE7", "#F38C24", "#DB3344"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rarity, static_cast<ItemRarity>(i));
        EXPECT_EQ(rows[i].color, colors[i]);
        // The static colour look-up needs no ItemManager object and must agree with the rows.
        EXPECT_EQ(ItemManager::RarityColor(rows[i].rarity), colors[i]);
    }
}

TEST(ItemRarityData, WeightsByLuckyLevelAndEnemyRarity) {
    auto rows = ItemRarityData::CreateRows();
    for (const auto& row : rows) {
        // Lucky levels run from 1 to 30, and the first level beyond either end weighs nothing
        // instead of failing.
        EXPECT_EQ(row.GetWeight(0, 0), 0) << row.name;
        EXPECT_EQ(row.GetWeight(31, 0), 0) << row.name;
    }
    EXPECT_FLOAT_EQ(RowOf(rows, ItemRarity::Common).GetWeight(1, 0), 300);
    for (ItemRarity r : {ItemRarity::Uncommon, ItemRarity::Rare, ItemRarity::Epic,
                         ItemRarity::Legendary, ItemRarity::Mythic})
        EXPECT_EQ(RowOf(rows, r).GetWeight(1, 0), 0);
    // A weight is the row's value for the lucky level times a factor for the enemy's rarity: 72 *
    // 0.5 = 36 here, and 0.5 * 5 = 2.5 for Mythic at level 30.
    EXPECT_FLOAT_EQ(RowOf(rows, ItemRarity::Common).GetWeight(5, 2), 72 * 0.5f);
    EXPECT_FLOAT_EQ(RowOf(rows, ItemRarity::Mythic).GetWeight(30, 4), 0.5f * 5);
    // A Mythic enemy has no column of its own and weighs like a Legendary one.
    EXPECT_FLOAT_EQ(RowOf(rows, ItemRarity::Mythic).GetWeight(30, 5), 0.5f * 5);
}

TEST(RandomAttributeData, BaseValuesAreWholeNumbersRoundedHalfToEven) {
    auto kinds = RandomAttributeData::CreateList();
    ASSERT_EQ(kinds.size(), 4u);
    auto rows = ItemRarityData::CreateRows();
    struct Case {
        size_t kind;
        StatType type;
        double level;
        ItemRarity rarity;
        double expected;
    } cases[] = {
        {0, StatType::Hp, 10, ItemRarity::Rare, 1250},
        {1, StatType::Attack, 3, ItemRarity::Common, 30},
        {2, StatType::Defense, 1, ItemRarity::Epic, 58},  // 57.5
        {2, StatType::Defense, 3, ItemRarity::Epic, 72},  // 72.5
        {3, StatType::AttackSpeed, 7, ItemRarity::Mythic, 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kinds[c.kind].statType, c.type);
        EXPECT_EQ(kinds[c.kind].generateValuFunc(c.level, RowOf(rows, c.rarity)), c.expected)
            << EnumName(c.type) << " level " << c.level;
    }
}

TEST(ItemProductData, WeightGrowsWithLevel) {
    ItemProductData entry;
    entry.probability = 5;
    entry.proability_by_level = 2;
    // 5 + 2 * 10 = 25; at level 0 only the base probability is left.
    EXPECT_EQ(entry.GetWeight(10), 25);
    EXPECT_EQ(entry.GetWeight(0), 5);
}

TEST(ItemProductData, DisplayNameShowsRarityInItsColour) {
    ItemProductData entry;
    entry.name = "学徒头盔";
    entry.rarity = ItemRarity::Rare;
    entry.description = "结实";
    // The colour wraps both the bracketed rarity label and the name and is the one of the Rare
    // row; the description has a different colour.
    EXPECT_EQ(entry.DisplayName(), "<color=#32A2E9>[稀有的]学徒头盔</color>");
    EXPECT_EQ(entry.DisplayDescription(), "<color=#E0AD7B>结实</color>");
}

class ItemManagerTest : public ::testing::Test {
  protected:
    // Installs both tables before OnCreate reads them. A table that a test leaves out of its
    // interest is passed with no rows, so it still exists and logs no error about being absent.
    void Create(const std::string& items, const std::string& equipments) {
        UseTables({{"product_items", items}, {"product_equipments", equipments}});
        manager.OnCreate({});
    }
    // Declared before the manager, so it is constructed first and destroyed after it.
    LogLines log;
    ItemManager manager;
};

TEST_F(ItemManagerTest, CatalogueHoldsItemsThenEquipment) {
    Create(
        Table({R"({"id":4000,"item_type":"Potion","countable":true,"effect":"Heal","value":30})"}),
        Table({R"({"id":1001,"item_type":"Head","rarity":"Rare"})",
               R"({"id":1002,"item_type":"Weapon"})",
               R"({"id":1003,"item_type":"Head","rarity":"Common"})"}));
    EXPECT_TRUE(log.Has("equipmentProductDatas.Count:3"));
    // One item and three pieces of equipment share this vector, items first, while the logged
    // count covers the equipment alone.
    ASSERT_EQ(manager.itemProductDatas.size(), 4u);
    EXPECT_EQ(manager.itemProductDatas[0].id, 4000);
    EXPECT_EQ(manager.GetItemProductData(1002)->item_type, ItemType::Weapon);
    EXPECT_EQ(manager.GetItemProductData(4000)->sale_coin, 10);  // default
    // The equipment look-up does not see plain items, so the potion's id gives null here although
    // the general look-up finds it.
    EXPECT_EQ(manager.GetEquipmentProductData(4000), nullptr);
    EXPECT_EQ(manager.GetItemProductData(5), nullptr);

    auto heads = manager.GetProductDataByItemType(ItemType::Head);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].id, 1001);
    EXPECT_EQ(heads[1].id, 1003);
    // Entry 1002 names no rarity and so counts as Common. The potion names none either, yet is not
    // in the result: this search covers equipment only.
    auto common = manager.GetProductDataByRarity(ItemRarity::Common);
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].id, 1002);
    EXPECT_EQ(manager.GetItemRarityDataByRarity(ItemRarity::Epic).name, "史诗");
}

TEST_F(ItemManagerTest, AnIdSharedByBothTablesIsAnError) {
    Create(Table({R"({"id":7})"}), Table({R"({"id":7})"}));
    // Loading accepts the clash; it surfaces when the shared id is looked up in the joint
    // catalogue. The equipment look-up still finds its single entry.
    EXPECT_THROW(manager.GetItemProductData(7), std::runtime_error);
    EXPECT_EQ(manager.GetEquipmentProductData(7)->id, 7);
}

// Tests and tools edit the public vectors directly; each edit is followed by
// look-ups of every id involved, answered as a walk of the vector would.
TEST_F(ItemManagerTest, LookUpsFollowEditsOfTheCatalogueVectors) {
    Create(Table({R"({"id":1})", R"({"id":2})", R"({"id":3})"}), Table({}));
    auto& entries = manager.itemProductDatas;
    // Replaces the contents with entries that carry nothing but an id. Address and length of the
    // vector stay the same, so a look-up that watches only those would keep giving old answers.
    const auto sameStorage = [&](std::vector<int32_t> ids) {
        std::vector<ItemProductData> rows(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) rows[i].id = ids[i];
        entries = rows;  // equal lengths keep the storage: only the ids tell
    };
    // After the edit, ids in found must give their entry, ids in missing must give null, and ids
    // in shared, held by more than one entry, must throw.
    struct Step {
        const char* edit;
        std::function<void()> apply;
        std::vector<int32_t> found, missing, shared;
    };
    // Each edit starts from the result of the one before, so the order matters. The ids go from 1,
    // 2, 3 to 1, 20, 3, then 3, 20, 1, then 3, 3, 1, then 30, 3, 1, then 30, 3, 1, 1, and end
    // empty.
    const Step steps[] = {
        {"as loaded", [] {}, {1, 2, 3}, {4}, {}},
        {"an id changed in place", [&] { entries[1].id = 20; }, {1, 20, 3}, {2}, {}},
        {"reordered in the same storage",
         [&] {
             sameStorage({3, 20, 1});
         },
         {3, 20, 1},
         {2},
         {}},
        {"an id given to a second entry",
         [&] {
             sameStorage({3, 3, 1});
         },
         {1},
         {20},
         {3}},
        {"the shared id made unique", [&] { entries[0].id = 30; }, {30, 3, 1}, {}, {}},
        {"appended", [&] { entries.push_back(entries.back()); }, {30, 3}, {}, {1}},
        {"emptied", [&] { entries.clear(); }, {}, {30, 3, 1}, {}},
    };
    for (const Step& step : steps) {
        step.apply();
        for (int32_t id : step.found) {
            const ItemProductData* entry = manager.GetItemProductData(id);
            ASSERT_NE(entry, nullptr) << step.edit << ", id " << id;
            EXPECT_EQ(entry->id, id) << step.edit;
            // The pointer must lead into the vector as it is now, not to a copy or to storage from
            // before an edit.
            EXPECT_GE(entry, entries.data()) << step.edit;
            EXPECT_LT(entry, entries.data() + entries.size()) << step.edit;
        }
        for (int32_t id : step.missing)
            EXPECT_EQ(manager.GetItemProductData(id), nullptr) << step.edit << ", id " << id;
        for (int32_t id : step.shared)
            EXPECT_THROW(manager.GetItemProductData(id), std::runtime_error)
                << step.edit << ", id " << id;
    }
}

TEST_F(ItemManagerTest, MissingIconsAreReported) {
    Create(Table({R"({"id":1,"sprite":"Nowhere/At_All"})"}), Table({}));
    manager.CheckAssetsData();
    EXPECT_TRUE(log.Has("not found resource:Nowhere/At_All"));
}

// Reading rules for every table: what is kept, what is skipped.
TEST(GetGameData, MissingKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    LogLines log;
    // The row mixes four rules: an unknown key is ignored, an enumeration may be given by number,
    // 10001.0 counts as whole, and fields not named keep their defaults.
    auto& config =
        UseTables({{"t", Table({R"({"id":3,"colour":"red","rarity":4,"skill_id":10001.0})"})}});
    auto rows = config.GetGameData<ItemProductData>("t");
    EXPECT_TRUE(log.Has("GetGameData:t"));
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 3);
    EXPECT_EQ(rows[0].rarity, ItemRarity::Legendary);  // enumerations by number too
    EXPECT_EQ(rows[0].skill_id, 10001);
    EXPECT_EQ(rows[0].sale_coin, 10);
    EXPECT_EQ(rows[0].item_type, ItemType::Head);
}

TEST(GetGameData, AnUnreadableTableIsOneErrorLineAndNoRows) {
    // Each text breaks one rule, and the error must say where. Rows count from 0, so row 1 is the
    // second. One bad row discards the whole table, including the good row before it.
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{\"gameData\":[{\"id\":1},", "not valid JSON"},
        {"[]", "\"gameData\""},
        {"{\"gameData\":{}}", "\"gameData\""},
        {"{\"gameData\":[{\"id\":1}, 5]}", "row 1 is not an object"},
        {"{\"gameData\":[{\"id\":1},{\"id\":\"2\"}]}", "row 1, field \"id\""},
        {"{\"gameData\":[{\"countable\":1}]}", "field \"countable\""},
        {"{\"gameData\":[{\"rarity\":\"Shiny\"}]}", "field \"rarity\""},
        {"{\"gameData\":[{\"item_type\":42}]}", "field \"item_type\""},
        {"{\"gameData\":[{\"value\":2.5}]}", "field \"value\""},
        {"{\"gameData\":[{\"name\":[\"a\"]}]}", "field \"name\""},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the count of one error line belongs to that case alone.
        LogLines log;
        auto& config = UseTables({{"product_items", c.text}});
        EXPECT_TRUE(config.GetGameData<ItemProductData>("product_items").empty()) << c.text;
        ASSERT_EQ(log.errors.size(), 1u) << c.text;
        EXPECT_NE(log.errors[0].find("\"product_items\""), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.mentions), std::string::npos) << log.errors[0];
    }
}

TEST(GetGameData, AMissingTableIsEmptyWithTheErrorLine) {
    LogLines log;
    auto& config = UseTables({});
    EXPECT_TRUE(config.GetGameData<ItemProductData>("product_equipments").empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Cannot load product_equipments data!");
}

// A configuration component that counts its runs, and can fail.
class CountingConfig : public ConfigBehaviour {
  public:
    // Takes the counter by reference, so the test can still read it after the component and its
    // node are gone.
    explicit CountingConfig(int& runs, bool fails = false) : _runs(runs), _fails(fails) {}
    void Configure() override {
        // Counted before the possible throw, so a failing run counts too.
        ++_runs;
        if (_fails) throw std::runtime_error("broken");
    }

  private:
    int& _runs;
    bool _fails;
};

TEST(GameConfig, ConfiguresOncePerProcessAndGoesAway) {
    LogLines log;
    // The mark that configuration has run outlives a single test, so it is cleared first;
    // otherwise an earlier test in the same process could make this one skip its components.
    GameConfig::ResetForNewProcess();
    int first = 0, second = 0;
    engine::Node* node = engine::SceneManager::Get().Active().CreateRoot("GameConfig");
    node->AddComponent<CountingConfig>(first, true);
    node->AddComponent<CountingConfig>(second);
    // Adding GameConfig is what runs the components already on the node, so it has to come last.
    node->AddComponent<GameConfig>();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // the failure of the first did not stop it
    EXPECT_TRUE(log.Has("broken"));
    EXPECT_TRUE(node->IsDestroyed());

    engine::Node* again = engine::SceneManager::Get().Active().CreateRoot("GameConfig");
    again->AddComponent<CountingConfig>(second);
    again->AddComponent<GameConfig>();
    // The second node is not configured, so the counter stays at 1, yet the node is destroyed all
    // the same.
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(again->IsDestroyed());
    // Both node pointers are read before this call, and the counters that the components refer to
    // are still alive.
    engine::SceneManager::Get().FlushDestroyed();
}

TEST(GameDataConfig, TablesAreKnownByFileNameAndLaterAssetsWin) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tarnel-config-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the folder is read.
    std::ofstream(folder / "heroes.json") << "{\"gameData\":[]}";
    std::ofstream(folder / "notes.txt") << "not a table";
    auto assets = GameDataConfig::ReadTextAssets(folder);
    // Removed before the assertions, so a failing one does not leave the folder behind.
    fs::remove_all(folder);
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].name, "heroes");

    auto& config = UseTables({});
    GameDataConfig data;
    // Three assets with two distinct names give two tables; the later text for heroes replaces the
    // earlier one.
    data.textAssets = {{"heroes", "old"}, {"items", "i"}, {"heroes", "new"}};
    data.Configure();
    EXPECT_EQ(config.gameDataConfig.size(), 2u);
    EXPECT_EQ(config.gameDataConfig.at("heroes"), "new");
}

}  // namespace
}  // namespace tarnel
