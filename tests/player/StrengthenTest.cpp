/*
 * Checks what strengthening an item costs, how likely it is to succeed, how far it raises the
 * attributes, and what an attempt changes in the record. The first three tests ask the
 * calculations directly; the rest run whole attempts on an owned piece and look at its level, the
 * coins and whether a save followed. An attempt gives an empty result on success and a message
 * otherwise.
 */
#include <gtest/gtest.h>

#include "ItemRecordFixture.h"

namespace tarnel {
namespace {

using testing::HeadPieceId;
using testing::ItemRecordTest;

class StrengthenTest : public ItemRecordTest {
  protected:
    // Replaces the attributes with known values, whose order the tests rely on when they index
    // them: health, attack, attack speed.
    std::shared_ptr<ItemUserData> Piece(ItemRarity rarity, int32_t level, int32_t strengthen) {
        auto piece = Own(HeadPieceId(rarity), level, strengthen);
        piece->attributes =
            std::vector<EquipmentAttributeData>{{StatType::Hp, 1250, AttributeGrade::B},
                                                {StatType::Attack, 5, AttributeGrade::C},
                                                {StatType::AttackSpeed, 42, AttributeGrade::S}};
        return piece;
    }
    std::optional<std::string> Strengthen(const ItemUserData& piece) {
        return Done(manager->StrengthenItem(piece.uid));
    }
};

TEST_F(StrengthenTest, PricesByRarityLevelAndStrengthening) {
    struct Case {
        ItemRarity rarity;
        int32_t level, strengthen, coins;
    };
    // Common pieces of level 5 cost 8 at strengthening 0 and 23 at 3. At level 2 and strengthening
    // 1 the price climbs with rarity: 14, 24, 50, 110.
    const Case cases[] = {
        {ItemRarity::Common, 5, 0, 8},    {ItemRarity::Common, 5, 3, 23},
        {ItemRarity::Uncommon, 2, 1, 14}, {ItemRarity::Rare, 2, 1, 24},
        {ItemRarity::Epic, 2, 1, 50},     {ItemRarity::Legendary, 2, 1, 110},
        {ItemRarity::Mythic, 10, 2, 900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager->GetItemStrengthenCoins(*Piece(c.rarity, c.level, c.strengthen)), c.coins)
            << EnumName(c.rarity) << " " << c.level << "/" << c.strengthen;
}

TEST_F(StrengthenTest, TheChanceFallsTenPointsALevelDownToTen) {
    // From 1 on this is 110 minus ten per level: 90 at 2, 20 at 9. At 15 that would be -40, so the
    // floor of 10 holds.
    const std::pair<int32_t, int32_t> cases[] = {{0, 100}, {1, 100}, {2, 90}, {3, 80},
                                                 {9, 20},  {10, 10}, {15, 10}};
    for (auto [strengthen, percent] : cases) {
        ItemUserData piece;
        piece.strengthen = strengthen;
        EXPECT_EQ(GameDataManager::GetItemStrengthenSuccessPercent(piece), percent) << strengthen;
    }
}

TEST_F(StrengthenTest, AttributesGrowByEightPercentAndAtLeastOne) {
    // Eight percent of 5 is 0.4, less than the least step, so 5 becomes 6; 1250 gains 100.
    const std::pair<double, double> cases[] = {{5, 6}, {100, 108}, {1250, 1350}, {0, 1}, {50, 54}};
    for (auto [before, after] : cases)
        EXPECT_EQ(GameDataManager::GetStengthAttributeAmount(before), after) << before;
}

TEST_F(StrengthenTest, ASuccessRaisesTheLevelGrowsAllButAttackSpeedAndSavesAtOnce) {
    auto piece = Piece(ItemRarity::Common, 5, 0);
    // Strengthening 0 has a 100 percent chance, so the result is certain; the price of 8 leaves 2.
    data->coins = 10;
    EXPECT_EQ(Strengthen(*piece), std::nullopt);
    EXPECT_EQ(piece->strengthen, 1);
    EXPECT_EQ(data->coins, 2);
    EXPECT_EQ((*piece->attributes)[0].value, 1350);
    EXPECT_EQ((*piece->attributes)[1].value, 6);
    EXPECT_EQ((*piece->attributes)[2].value, 42);
    EXPECT_FALSE(piece->strength_attributes);
    EXPECT_TRUE(SavedNow());
}

TEST_F(StrengthenTest, RefusalsChangeNothing) {
    auto piece = Piece(ItemRarity::Common, 5, 3);
    data->level = 3;
    // Plenty of coins, so the refusal for level 3 can come only from the hero's level: the piece
    // would reach 4.
    data->coins = 1000;
    EXPECT_EQ(Done(manager->StrengthenItem("nope")), "未知物品");
    EXPECT_EQ(Strengthen(*piece), "强化等级不能超过人物等级");
    data->level = 4;
    // One coin short of the price of 23, with the level now high enough.
    data->coins = 22;
    EXPECT_EQ(Strengthen(*piece), "金币不足");
    EXPECT_EQ(piece->strengthen, 3);
    EXPECT_EQ(data->coins, 22);
    EXPECT_EQ((*piece->attributes)[0].value, 1250);
    EXPECT_FALSE(SavedNow());
}

TEST_F(StrengthenTest, AFailedAttemptKeepsThePayment) {
    auto piece = Piece(ItemRarity::Common, 1, 9);  // 20 %
    data->level = 100;
    data->coins = 100000;
    std::optional<std::string> result;
    int attempts = 0;
    while (!result && attempts++ < 100) {
        // A success raises the piece, so it is put back to 9 to keep the chance at 20 percent and
        // the price at 13.
        piece->strengthen = 9;
        result = Strengthen(*piece);
    }
    ASSERT_EQ(result, "强化失败");
    EXPECT_EQ(piece->strengthen, 9);
    // The count stops with the failed try and includes it: failing on the third leaves 100000 - 39
    // = 99961.
    EXPECT_EQ(data->coins, 100000 - attempts * 13);
    EXPECT_TRUE(SavedNow());
}

}  // namespace
}  // namespace tarnel
