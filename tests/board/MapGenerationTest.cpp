/*
 * Checks how the board generator numbers enemies and places mines and loot. The EnemyNumbers tests
 * call its static formulas without a board and compare them with values worked out by hand; those
 * that draw random numbers reseed the global generator first, so a failure repeats. The
 * GenerationTest fixture starts a whole running game instead. Its tests change the record, the
 * tables or the counters first and only then ask for cards, since generation depends on that
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../RunningGame.h"
#include "board/MapInitializerManager.h"
#include "combat/CombatDataManager.h"
#include "engine/core/Random.h"
#include "player/ItemManager.h"

namespace tarnel {
namespace {

using Gen = MapInitializerManager;

// Before its layer factor, health grows by 120 a layer, and from layer 15 a term of 120 * ⌊L/15⌋ *
// (L − 14) joins it. Layer 20 gives (2400 + 120 * 1 * 6) * 2.5 = 7800. Attack and defense follow
// the same pattern with 60 and 12, and 30 and 6, but share a smaller factor of their own.
TEST(EnemyNumbers, BaseStatisticsFollowTheLayerFormulas) {
    struct Case {
        int layer;
        double health, attack, defense;
    };
    // 14 has no extra terms yet; 15 adds 120, 12 and 6 before the layer factors.
    for (const Case& c :
         {Case{1, 120, 60, 30}, Case{4, 480, 240, 120},
          Case{14, 1680 * 1.9, 840 * 1.63, 420 * 1.63}, Case{15, 1920 * 2.0, 912 * 1.7, 456 * 1.7},
          Case{20, 7800, (1200 + 72) * 2.05, (600 + 36) * 2.05},
          Case{30, (3600 + 120 * 2 * 16 + 145) * 3.5, (1800 + 12 * 2 * 16 + 15) * 2.75,
               (900 + 6 * 2 * 16 + 7) * 2.75}}) {
        const auto s = Gen::GetBaseStats(c.layer);
        EXPECT_NEAR(s.health, c.health, 1e-6) << "layer " << c.layer;
        EXPECT_NEAR(s.attack, c.attack, 1e-6) << "layer " << c.layer;
        EXPECT_NEAR(s.defense, c.defense, 1e-6) << "layer " << c.layer;
    }
}

// Extra health is a flat amount on top of the base health, and it starts at layer 10: layer 9
// gives 0 even for a legendary enemy. Mythic gets none at layer 40 either, so its health stays at
// the plain layer value.
TEST(EnemyNumbers, ExtraHealthByRarityFromLayerTen) {
    EXPECT_EQ(Gen::GetExtraHealth(20, ItemRarity::Rare), 1920);
    EXPECT_EQ(Gen::GetExtraHealth(20, ItemRarity::Common), 600 + 360);
    EXPECT_EQ(Gen::GetExtraHealth(20, ItemRarity::Legendary), 3000 + 1800);
    // Below 15 the factor ⌊L/15⌋ is 0 even though L − 14 is negative.
    EXPECT_EQ(Gen::GetExtraHealth(12, ItemRarity::Epic), 90 * 12);
    EXPECT_EQ(Gen::GetExtraHealth(9, ItemRarity::Legendary), 0);
    EXPECT_EQ(Gen::GetExtraHealth(40, ItemRarity::Mythic), 0);
}

// An attack speed is a layer part plus a rarity part, scaled by a percentage drawn between the
// speed bounds. The layer part is 84 at layer 7, so a common enemy there gets (84 + 120) * 0.9 =
// 183.6, give or take rounding.
TEST(EnemyNumbers, VariationAndAttackSpeedStayWithinTheirRarityBounds) {
    engine::Random::Global().Reseed(3);
    struct Bounds {
        ItemRarity rarity;
        int low, high, speedBase, speedLow, speedHigh;
    };
    for (const Bounds& b : {Bounds{ItemRarity::Common, -30, -10, 120, -10, -10},
                            Bounds{ItemRarity::Uncommon, -10, 10, 180, -12, 12},
                            Bounds{ItemRarity::Rare, 30, 70, 250, -15, 15},
                            Bounds{ItemRarity::Epic, 100, 200, 330, -20, 20},
                            Bounds{ItemRarity::Legendary, 350, 499, 460, -10, 40}}) {
        // Staying inside the range would also hold for a draw that never reaches its ends, so both
        // ends must be seen. The widest range, 350 to 499, has 150 values, which 2000 draws cover
        // many times over.
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int p = Gen::GetUndulate(7, b.rarity);
            ASSERT_GE(p, b.low);
            ASSERT_LE(p, b.high);
            sawLow |= p == b.low;
            sawHigh |= p == b.high;
            const int u = Gen::GetAttackSpeedUndulate(b.rarity);
            ASSERT_GE(u, b.speedLow);
            ASSERT_LE(u, b.speedHigh);
            const int speed = Gen::GenerateEnemyAttackSpeed(b.rarity, 7);
            // The speed makes its own draw, separate from u above, so it can only be held between
            // the two extremes. The 1 on either side leaves room for rounding.
            ASSERT_GE(speed, std::lround((84 + b.speedBase) * (b.speedLow + 100) * 0.01) - 1);
            ASSERT_LE(speed, std::lround((84 + b.speedBase) * (b.speedHigh + 100) * 0.01) + 1);
        }
        EXPECT_TRUE(sawLow && sawHigh)
            << "both bounds are included for rarity " << static_cast<int>(b.rarity);
    }
    // Common has a single possible speed percentage, −10, so the result is fixed: (12 + 120) * 0.9
    // = 118.8, which rounds to 119.
    EXPECT_EQ(Gen::GenerateEnemyAttackSpeed(ItemRarity::Common, 1), 119);
    EXPECT_EQ(Gen::GetUndulate(7, ItemRarity::Mythic), 0);
    EXPECT_EQ(Gen::GenerateEnemyAttackSpeed(ItemRarity::Mythic, 7), 0);
}

// A variation is split at random into three parts, one for each of health, attack and defense.
// Negative totals and 0 are split as well, and no part may be larger in size than the total. The
// shares are floats, hence the tolerance.
TEST(EnemyNumbers, TheThreeSharesAlwaysSumToTheVariation) {
    engine::Random::Global().Reseed(8);
    for (int p : {-30, -1, 0, 7, 70, 499}) {
        for (int i = 0; i < 200; ++i) {
            const auto shares = Gen::SplitUndulate(p);
            EXPECT_NEAR(shares[0] + shares[1] + shares[2], p, 1e-3);
            for (float share : shares) EXPECT_LE(std::abs(share), std::abs(p) + 1e-3);
        }
    }
}

TEST(EnemyNumbers, DropPercentageByRarity) {
    // The last row casts a number that none of the rarities above it uses, to pin that an unknown
    // rarity drops nothing.
    const std::pair<ItemRarity, int> table[] = {
        {ItemRarity::Common, 10},       {ItemRarity::Uncommon, 15},   {ItemRarity::Rare, 50},
        {ItemRarity::Epic, 80},         {ItemRarity::Legendary, 100}, {ItemRarity::Mythic, 100},
        {static_cast<ItemRarity>(9), 0}};
    for (auto [rarity, percent] : table) EXPECT_EQ(Gen::GetDropEequipmentPercent(rarity), percent);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own running game.
class GenerationTest : public ::testing::Test {
  protected:
    Gen& Generator() { return run.Module<Gen>(); }
    // A card of the board other than the hero's.
    Card* Other(size_t n) {
        // The list is collected anew on each call and keeps the board's order without the hero's
        // card, so the same n names the same card only until the board changes. An n past the end
        // throws from at().
        std::vector<Card*> others;
        for (Card* card : run.Map().GetCards())
            if (card != run.TheHero().card) others.push_back(card);
        return others.at(n);
    }
    static bool IsMine(const Card* card) {
        // The entity is tested first because GetItem() can be null on a card that holds no item.
        return card->GetEntity() == ActiveEntity::Item && card->GetItem()->Effect == "Mine";
    }
    void ClearBoard() {
        for (size_t i = 0; i < 8; ++i) Other(i)->ResetCard();
    }

    testing::RunningGame run;
};

TEST_F(GenerationTest, TheThirtiethCardIsAMineAndNoSecondMineIsMadeWhileOneLies) {
    ClearBoard();
    // Building the board may already have counted cards, so both counters go back to 0 to make the
    // loop's i the true card number.
    Generator().createCardIndex = Generator().createMineIndex = 0;
    Card* first = Other(0);
    for (int i = 1; i < 30; ++i) {
        Generator().GenerateCard(run.Map(), first, first->MapPosition);
        ASSERT_FALSE(IsMine(first)) << "card " << i;
    }
    Generator().GenerateCard(run.Map(), first, first->MapPosition);
    EXPECT_TRUE(IsMine(first));
    Card* second = Other(1);
    // Sixty cards are twice the thirty that brought the first mine, so a second would have shown
    // up here if the one still lying on the board did not hold it back.
    for (int i = 0; i < 60; ++i) {
        Generator().GenerateCard(run.Map(), second, second->MapPosition);
        ASSERT_FALSE(IsMine(second));
    }
    // Once the mine is gone the next one comes with the fifteenth new card.
    first->ResetCard();
    for (int i = 1; i < 15; ++i) {
        Generator().GenerateCard(run.Map(), second, second->MapPosition);
        ASSERT_FALSE(IsMine(second)) << "card " << i << " after the mine left";
    }
    Generator().GenerateCard(run.Map(), second, second->MapPosition);
    EXPECT_TRUE(IsMine(second));
}

TEST_F(GenerationTest, AMythicEnemyHasTheLayerNumbersExactly) {
    run.Record().enemy_level = 20;
    auto& tables = run.Module<CombatDataManager>();
    // With a single entry in the rarity table the draw can only give mythic. That rarity has no
    // variation, no extra health and no attack speed, so the numbers below are the layer 20
    // formulas, merely rounded.
    tables.enemyItemRarityList = {EnemyItemRarity{ItemRarity::Mythic, 1, 1}};
    Card* card = Other(0);
    Generator().CreateEnemy(card, card->MapPosition);
    ASSERT_EQ(card->GetEntity(), ActiveEntity::Enemy);
    const Enemy& enemy = *card->GetEnemy();
    EXPECT_EQ(enemy.Health(), 7800);
    EXPECT_EQ(enemy.Attack(), 2608);   // 2607.6
    EXPECT_EQ(enemy.Defense(), 1304);  // 1303.8
    EXPECT_EQ(enemy.AttackSpeed(), 0);
    EXPECT_EQ(enemy.Level, 20);
    EXPECT_EQ(enemy.Rarity, ItemRarity::Mythic);
}

TEST_F(GenerationTest, ARareEnemyVariesAroundTheLayerNumbersWithItsExtraHealth) {
    run.Record().enemy_level = 20;
    run.Module<CombatDataManager>().enemyItemRarityList = {EnemyItemRarity{ItemRarity::Rare, 1, 1}};
    Card* card = Other(0);
    for (int i = 0; i < 50; ++i) {
        Generator().CreateEnemy(card, card->MapPosition);
        const Enemy& enemy = *card->GetEnemy();
        // Shares of 30..70 points; one may even take more than the whole when another goes
        // negative.
        const double sum = (enemy.Health() - 1920) / 7800 + enemy.Attack() / (1272 * 2.05) +
                           enemy.Defense() / (636 * 2.05);
        EXPECT_NEAR(sum, 3 + 0.01 * 50, 0.2 + 0.01);
    }
}

TEST_F(GenerationTest, LegendaryKillsAlwaysDropEquipmentAndCommonOnesMostlyCoins) {
    int commonEquipment = 0;
    Card* card = Other(0);
    for (int i = 0; i < 40; ++i) {
        // Without the reset, loot from the round before could satisfy the checks below.
        card->ResetCard();
        Generator().CreateDropLoot(run.Map(), card, card->MapPosition, 1, ItemRarity::Legendary);
        run.game.Frames(1);
        ASSERT_EQ(card->GetEntity(), ActiveEntity::Item);
        EXPECT_EQ(card->GetItem()->Effect, "DropItem");
        card->ResetCard();
        Generator().CreateDropLoot(run.Map(), card, card->MapPosition, 1, ItemRarity::Common);
        run.game.Frames(1);
        ASSERT_EQ(card->GetEntity(), ActiveEntity::Item);
        if (card->GetItem()->Effect == "DropItem")
            ++commonEquipment;
        else
            EXPECT_EQ(card->GetItem()->Effect, "Coin");
    }
    // r <= 11 of 0..99: about one kill in eight.
    EXPECT_LT(commonEquipment, 15);
}

TEST_F(GenerationTest, OnlyUngroupedLootReachesTheBoardInRecordOrder) {
    auto& data = run.Data();
    // The list holds pointers, so loot still names the same six items after the board has
    // rewritten the record's own list.
    ItemUserDataList loot;
    for (int i = 0; i < 6; ++i) loot.push_back(data.CreateNewItem(4000));
    loot[2]->group = "chest offer";
    run.Record().drop_items = loot;
    Generator().InitializeMap(run.Map(), run.Map().Hero, 2);
    // The grouped item is gone; the five others lead the list (a card generated
    // after them may add a new potion drop of its own behind them).
    ASSERT_GE(run.Record().drop_items.size(), 5u);
    for (const auto& item : run.Record().drop_items) EXPECT_TRUE(item->group.empty());
    // Here kept counts only the items that stay: past the grouped one at index 2, loot[3] is
    // expected at place 2.
    for (size_t i = 0, kept = 0; i < loot.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(run.Record().drop_items[kept++], loot[i]);
        }
    }
    // After the hero's card, the next cards of the list carry the loot in record order.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Other(i)->GetItem() ? Other(i)->GetItem()->StringValue : "",
                  run.Record().drop_items[i]->uid);
}

// With health 0 in the record, building the board leaves the node of each card inactive, the
// hero's own included, while the hero's card still carries its hero entity.
TEST_F(GenerationTest, ABoardAfterDeathShowsOnlyTheHeroForTheDeathWindow) {
    run.Record().health = 0;
    Generator().InitializeMap(run.Map(), run.Map().Hero, 2);
    for (Card* card : run.Map().GetCards()) EXPECT_FALSE(card->GetNode()->ActiveSelf());
    EXPECT_EQ(run.TheHero().card->GetEntity(), ActiveEntity::Hero);
    EXPECT_FALSE(run.TheHero().IsAlive());
}

}  // namespace
}  // namespace tarnel
