/*
 * Checks how items come into being: the rarity drawn from weights, the attributes and skills
 * rolled for a piece, and the drops, chest offers and treasures made of such pieces. The fixture
 * tests call the item record manager and look an item's id up in the ItemManager module to learn
 * its rarity. Where a result is random, a test draws often enough to meet the expected outcomes,
 * or reseeds the global generator to compare two equal runs. The last test stands apart from the
 * fixture and reads the logged rarity distribution line by line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "ItemRecordFixture.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/Math.h"

namespace tarnel {
namespace {

using testing::ItemRecordTest;

class GenerationTest : public ItemRecordTest {
  protected:
    // The look-up returns null for an id that is not in the catalogue and the result is
    // dereferenced at once, so the item must come from the catalogue.
    ItemRarity RarityOf(const ItemUserData& item) const {
        return engine::ModuleRegistry::GetInstance<ItemManager>()
            ->GetItemProductData(item.item_id)
            ->rarity;
    }
    // Draws level 1 pieces and keeps just their rarities, in drawing order, so two runs can be
    // compared as lists. The lucky level must lie in 1 to 30, because CreateNewEquipment returns
    // null outside that range and the result is dereferenced here.
    std::vector<ItemRarity> Rarities(int draws, int32_t lucky, int32_t enemyRarity) const {
        std::vector<ItemRarity> rarities;
        for (int i = 0; i < draws; ++i)
            rarities.push_back(RarityOf(*manager->CreateNewEquipment(1, lucky, enemyRarity)));
        return rarities;
    }
    const ItemRarityData& Row(ItemRarity rarity) const {
        return engine::ModuleRegistry::GetInstance<ItemManager>()->GetItemRarityDataByRarity(
            rarity);
    }
};

TEST_F(GenerationTest, AFirstStartPutsTenCommonLevelOnePiecesOfDistinctTypesOnTheBoard) {
    ASSERT_EQ(data->drop_items.size(), 10u);
    std::set<int32_t> ids;
    for (const auto& item : data->drop_items) {
        EXPECT_EQ(RarityOf(*item), ItemRarity::Common);
        EXPECT_EQ(item->level, 1);
        EXPECT_EQ(item->count, 1);
        EXPECT_EQ(item->uid.size(), ItemIdLength);
        // Stops the test here when the attributes are absent, because the next line dereferences
        // them.
        ASSERT_TRUE(item->attributes);
        EXPECT_EQ(item->attributes->size(), 4u);
        ids.insert(item->item_id);
    }
    EXPECT_EQ(ids.size(), 10u);
}

TEST_F(GenerationTest, AttributeGradesFollowTheVariation) {
    // Both ends of each grade's range are listed, so a boundary moved by one fails: D is -15 to
    // -9, C is -8 to -1, B is 0 to 4, A is 5 to 10 and S is 11 to 15.
    const std::map<int32_t, AttributeGrade> cases = {
        {-15, AttributeGrade::D}, {-9, AttributeGrade::D}, {-8, AttributeGrade::C},
        {-1, AttributeGrade::C},  {0, AttributeGrade::B},  {4, AttributeGrade::B},
        {5, AttributeGrade::A},   {10, AttributeGrade::A}, {11, AttributeGrade::S},
        {15, AttributeGrade::S}};
    for (auto [variation, grade] : cases)
        EXPECT_EQ(GameDataManager::GetAttributeGrade(variation), grade) << variation;
}

// Rare Hp at level 10 has the base 1250, so each variation gives a distinct
// value and can be read back from it.
TEST_F(GenerationTest, AttributesVaryByUpToFifteenPercentRoundedHalfToEven) {
    std::map<int32_t, double> hpByVariation;
    // Whole variations from -15 to 15 make 31 possible values, and the size check after the loop
    // needs every one of them to turn up, hence the many draws.
    for (int i = 0; i < 600; ++i) {
        auto attributes = manager->GenerateEquipmentAttributes(10, Row(ItemRarity::Rare));
        ASSERT_EQ(attributes.size(), 4u);
        EXPECT_EQ(attributes[0].type, StatType::Hp);
        EXPECT_EQ(attributes[1].type, StatType::Attack);
        EXPECT_EQ(attributes[2].type, StatType::Defense);
        EXPECT_EQ(attributes[3].type, StatType::AttackSpeed);
        // One percent of 1250 is 12.5, so the division gives the percentage of the base. Rounding
        // the value to a whole number shifts that by at most 0.5 / 12.5 = 0.04, which the rounding
        // here removes: 1062 / 12.5 - 100 = -15.04 gives -15.
        const auto variation =
            static_cast<int32_t>(engine::RoundHalfEven(attributes[0].value / 12.5 - 100));
        EXPECT_EQ(attributes[0].grade, GameDataManager::GetAttributeGrade(variation));
        hpByVariation[variation] = attributes[0].value;
    }
    EXPECT_EQ(hpByVariation.size(), 31u);
    EXPECT_EQ(hpByVariation.begin()->first, -15);
    // 1250 * 0.85 = 1062.5 goes down to the even 1062, while 1250 * 1.15 = 1437.5 goes up to the
    // even 1438. A variation that was never drawn would read as 0 here, since operator[] inserts
    // it, and so fail.
    EXPECT_EQ(hpByVariation[-15], 1062);  // 1062.5, half way
    EXPECT_EQ(hpByVariation[15], 1438);   // 1437.5, half way
}

TEST_F(GenerationTest, LuckyLevelOneAgainstACommonEnemyAlwaysGivesCommon) {
    for (ItemRarity rarity : Rarities(200, 1, 0)) EXPECT_EQ(rarity, ItemRarity::Common);
}

// The lucky level passed is 1, which alone could give nothing but Common; seeing Uncommon and Rare
// shows that the enemy's rarity 2 raised it. The weights sum to 72, so Rare comes up in 16 of 72
// draws and 300 draws are ample.
TEST_F(GenerationTest, RareEnemiesRollAsIfTheLuckyLevelWereAtLeastFive) {
    // Lucky level 5: Common, Uncommon and Rare only (weights 36, 20, 16).
    std::set<ItemRarity> seen;
    for (ItemRarity rarity : Rarities(300, 1, 2)) seen.insert(rarity);
    EXPECT_EQ(seen,
              (std::set<ItemRarity>{ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare}));
}

TEST_F(GenerationTest, AMythicEnemyDropsWithTheWeightsOfTheLegendaryColumn) {
    engine::Random::Global().Reseed(3);
    auto mythic = Rarities(300, 30, 5);
    // The same seed has to be set right before each run. Any draw in between would shift the
    // second sequence, and the lists would differ even with equal weights.
    engine::Random::Global().Reseed(3);
    EXPECT_EQ(mythic, Rarities(300, 30, 4));
    // Equal lists prove little if the rarest row never came up, so at least one Mythic must be
    // among them.
    EXPECT_TRUE(std::count(mythic.begin(), mythic.end(), ItemRarity::Mythic) > 0);
}

TEST_F(GenerationTest, ALuckyLevelOutsideTheTableGivesNoPiece) {
    testing::LogLines log;
    // One step past either end of the table, 31 and 0, every row weighs nothing, so no rarity can
    // be picked and the result is null with a log line rather than an exception.
    EXPECT_EQ(manager->CreateNewEquipment(1, 31, 0), nullptr);
    EXPECT_EQ(manager->CreateNewEquipment(1, 0, 0), nullptr);
    EXPECT_TRUE(log.Has("not rarityData"));
}

TEST_F(GenerationTest, ARarityWithoutCatalogueEntriesIsAnError) {
    // The rarity tables stay in place, so a rarity is still drawn; what is lacking is an equipment
    // entry to go with it, and that throws where a bad lucky level returns null.
    engine::ModuleRegistry::GetInstance<ItemManager>()->equipmentProductDatas.clear();
    EXPECT_THROW(manager->CreateNewEquipment(1, 1, 0), std::runtime_error);
}

TEST_F(GenerationTest, TheRarityListByEnemyRarityDropsTheLowRowsOfEpicAndMythicEnemies) {
    const auto& rows = engine::ModuleRegistry::GetInstance<ItemManager>()->rarityDataList;
    // The first row does not rise steadily with the enemy: rarity 3 starts at Uncommon and 5 at
    // Rare, but 4 keeps the whole list.
    const std::map<int32_t, ItemRarity> lowestRow = {{0, ItemRarity::Common},
                                                     {2, ItemRarity::Common},
                                                     {3, ItemRarity::Uncommon},
                                                     {4, ItemRarity::Common},
                                                     {5, ItemRarity::Rare}};
    for (auto [enemyRarity, lowest] : lowestRow) {
        auto list = GameDataManager::GetItemRarityDataListByEnemyRarity(rows, enemyRarity);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().rarity, lowest) << enemyRarity;
        EXPECT_EQ(list.back().rarity, ItemRarity::Mythic) << enemyRarity;
        // Rarities count from 0, so the lowest one equals the number of rows dropped: starting at
        // Rare, which is 2, leaves 6 - 2 = 4 rows.
        EXPECT_EQ(list.size(), 6u - static_cast<size_t>(lowest)) << enemyRarity;
    }
}

TEST_F(GenerationTest, OnlyEquipmentTypesHaveASlot) {
    // Slot 0 is a real slot, so a type without one must give nullopt; testing the result for zero
    // would confuse the two.
    EXPECT_EQ(GameDataManager::GetEquipmentSlot(ItemType::Head), 0u);
    EXPECT_EQ(GameDataManager::GetEquipmentSlot(ItemType::Sheild), 11u);
    EXPECT_EQ(GameDataManager::GetEquipmentSlot(ItemType::Potion), std::nullopt);
    EXPECT_EQ(GameDataManager::GetEquipmentSlot(ItemType::Currency), std::nullopt);
}

// A minimal skill that fills in the inherited id and grade, so a test can put a skill of a chosen
// grade into the catalogue.
class OneSkill : public SkillData {
  public:
    OneSkill(int32_t skillId, SkillGrade skillGrade) {
        id = skillId;
        grade = skillGrade;
    }
};

TEST_F(GenerationTest, SkillsAreDrawnFromTheGradeTheirRoundLandsOn) {
    // A copy, so the percentages changed below do not reach the table in the module.
    ItemRarityData row = Row(ItemRarity::Mythic);
    // Must run before the SkillManager module is created below, as it covers the case where there
    // is none.
    EXPECT_TRUE(manager->GenerateEquipmentSkills(1, row).empty())
        << "no skill catalogue, no skills";

    auto* skills = engine::ModuleRegistry::CreateModule<SkillManager>();
    // Makes sure that grade S has at least one skill to draw.
    skills->AddSkillData(std::make_shared<OneSkill>(99001, SkillGrade::S));
    row.extraSkillPercent = 100;              // always two rounds
    row.randomSkillPercent = {0, 0, 0, 101};  // every round lands on S
    for (int i = 0; i < 20; ++i) {
        auto ids = manager->GenerateEquipmentSkills(1, row);
        ASSERT_EQ(ids.size(), 2u);
        for (int32_t id : ids) EXPECT_EQ(skills->GetSkillData(id)->grade, SkillGrade::S);
    }
    // The two rounds still take place, as extraSkillPercent is unchanged, but neither lands on a
    // grade, so no skill is added.
    row.randomSkillPercent = {0, 0, 0, 0};  // every round misses
    EXPECT_TRUE(manager->GenerateEquipmentSkills(1, row).empty());
}

TEST_F(GenerationTest, ANewItemByIdHasLevelZeroAndNoAttributes) {
    auto potion = manager->CreateNewItem(testing::PotionId);
    ASSERT_TRUE(potion);
    EXPECT_EQ(potion->level, 0);
    EXPECT_EQ(potion->count, 1);
    EXPECT_FALSE(potion->attributes);
    EXPECT_TRUE(potion->skill_ids.empty());

    testing::LogLines log;
    EXPECT_EQ(manager->CreateNewItem(12345), nullptr);
    EXPECT_TRUE(log.Has("not productData:12345"));
}

TEST_F(GenerationTest, DropsGoOnTheBoardWithADeferredSave) {
    data->enemy_level = 7;
    auto piece = Done(manager->DropNewEquipment(0));
    ASSERT_TRUE(piece);
    // The piece takes its level from the record's enemy_level.
    EXPECT_EQ(piece->level, 7);
    auto dropped = Done(manager->DropNewItem(testing::PotionId));
    EXPECT_EQ(dropped.product->id, testing::PotionId);
    ASSERT_EQ(data->drop_items.size(), 12u);
    EXPECT_EQ(data->drop_items[10], piece);
    EXPECT_EQ(data->drop_items[11], dropped.item);
    EXPECT_FALSE(SavedNow());
    // Dropping an unknown id throws, whereas CreateNewItem returns null for the same id.
    EXPECT_THROW(Done(manager->DropNewItem(12345)), std::runtime_error);
}

TEST_F(GenerationTest, AChestOfferIsThreePiecesSharingOneGroupAndLevel) {
    data->enemy_level = 4;
    auto offer = Done(manager->DropChestGroupEuipments());
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[0]->group.size(), ItemIdLength);
    for (const auto& piece : offer) {
        EXPECT_EQ(piece->group, offer[0]->group);
        EXPECT_EQ(piece->level, 4);
    }
    // The group id finds the same three objects on the board, in the order in which they were
    // offered.
    EXPECT_EQ(manager->GetDropItemUserDataGroup(offer[0]->group), offer);
}

TEST_F(GenerationTest, ThePremiumTreasureIsThreeLevelsUpAndStaysOffTheBoard) {
    data->enemy_level = 4;
    auto treasures = Done(manager->GetPermiumTreasures());
    ASSERT_EQ(treasures.size(), 1u);
    // Enemy level 4 plus 3 gives 7.
    EXPECT_EQ(treasures[0]->level, 7);
    EXPECT_EQ(data->drop_items.size(), 10u);
}

TEST(TestRarity, LogsTheDistributionOfEveryLuckyLevel) {
    testing::LogLines log;
    GameDataManager::TestRarity();
    ASSERT_EQ(log.lines.size(), 30u);
    for (int lucky = 1; lucky <= 30; ++lucky) {
        const std::string& line = log.lines[lucky - 1];
        const std::string head = "等级" + std::to_string(lucky) + "分布：";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        // The head's size is in bytes, not characters, which is what substr needs to cut the
        // multibyte text at the right place.
        std::stringstream counts(line.substr(head.size()));
        int total = 0, fields = 0;
        for (std::string count; std::getline(counts, count, ',');)
            total += std::stoi(count), ++fields;
        EXPECT_EQ(fields, 6) << line;
        // A draw may land exactly on the sum and pick nothing (about once in 16 million).
        EXPECT_LE(total, 10000) << line;
        EXPECT_GE(total, 9990) << line;
    }
    // At lucky level 1 only Common can be drawn.
    EXPECT_EQ(log.lines[0].substr(log.lines[0].find(',')), ",0,0,0,0,0");
}

}  // namespace
}  // namespace tarnel
