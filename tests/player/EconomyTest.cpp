/*
 * Exercises the rules for coins, diamonds, experience, lucky level and layers on a GameDataManager
 * with a known record. Tests set balances directly in the record, run one operation, then compare
 * the record, the listener notifications, the achievement reports and the save file. Saving has
 * two forms here: some operations only mark the record, which the next tick writes, and others
 * write it before they return. A test that tells them apart must call Saved before
 * SavedByNextTick, because the tick itself can create the file.
 */
#include <limits>
#include <optional>

#include "EconomyFixture.h"
#include "services/LocalAchievementService.h"

namespace tarnel {
namespace {

using Economy = testing::EconomyFixture;
using Refusal = std::optional<std::string>;
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();

TEST_F(Economy, CoinsAreScaledByTheHerosGoldenRoundingHalvesToEven) {
    struct Case {
        double golden;
        int32_t amount;
        int32_t added;
    };
    // 10 coins at 125 percent are 12.5 and round to 12, while at 135 percent they are 13.5 and
    // round to 14: a half goes to the even neighbour. At 0 percent nothing is added, yet the
    // listener and the achievements still hear about it.
    for (Case c : {Case{150, 10, 15}, Case{125, 10, 12}, Case{135, 10, 14}, Case{100, 7, 7},
                   Case{0, 10, 0}}) {
        SCOPED_TRACE(c.golden);
        SetGolden(c.golden);
        Record().coins = 100;
        // The recorder outlives the round, so reports of the previous case must go first.
        achievements->reports.clear();
        std::vector<int32_t> notified;
        auto id = manager->OnCoinsUpdateAction.AddListener(
            [&](int32_t total) { notified.push_back(total); });

        EXPECT_EQ(Run(manager->AddCoins(c.amount, false)), c.added);
        EXPECT_EQ(Record().coins, 100 + c.added);
        EXPECT_EQ(notified, std::vector<int32_t>{100 + c.added});
        const std::string step = " " + std::to_string(c.added);
        EXPECT_EQ(achievements->reports,
                  (std::vector<std::string>{"Grow first_bucket_gold" + step,
                                            "Grow millionaire" + step, "Grow billionaire" + step}));
        // The listener writes to a vector that ends with this round, so it must not stay attached
        // for the next one.
        manager->OnCoinsUpdateAction.RemoveListener(id);
    }
}

TEST_F(Economy, NothingIsAddedForAnAmountThatIsNotPositive) {
    Record().coins = 100;
    Record().diamonds = 5;
    for (int32_t amount : {0, -3}) {
        EXPECT_EQ(Run(manager->AddCoins(amount, true)), 0);
        EXPECT_EQ(Run(manager->AddDiamonds(amount, true)), 0);
    }
    EXPECT_EQ(Record().coins, 100);
    EXPECT_EQ(Record().diamonds, 5);
    EXPECT_TRUE(achievements->reports.empty());
    // One line for each of the two amounts, 0 and -3.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "AddCoins:不能为负数"), 2);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "AddDiamonds:不能为负数"), 2);
    // Both calls asked for a save, but a refused amount doesn't mark the record.
    EXPECT_FALSE(SavedByNextTick());
}

TEST_F(Economy, AdditionsStopAtTheLargest32BitBalance) {
    SetGolden(300);
    Record().coins = Largest - 5;
    Record().diamonds = Largest - 1;
    // Tripled, the amount is far beyond 32 bits, but only 5 more fit. The return value and the
    // achievement step give what was really added, not what was asked for.
    EXPECT_EQ(Run(manager->AddCoins(Largest, false)), 5);
    EXPECT_EQ(Run(manager->AddDiamonds(10, false)), 1);
    EXPECT_EQ(Record().coins, Largest);
    EXPECT_EQ(Record().diamonds, Largest);
    EXPECT_EQ(achievements->reports.front(), "Grow first_bucket_gold 5");
}

TEST_F(Economy, DiamondsAreNotScaledByGolden) {
    SetGolden(150);
    EXPECT_EQ(Run(manager->AddDiamonds(10, false)), 10);
    EXPECT_TRUE(achievements->reports.empty());
}

TEST_F(Economy, AdditionsAreSavedLaterAndOnlyWhenAsked) {
    using Addition = engine::Task<int32_t> (GameDataManager::*)(int32_t, bool);
    // Both methods share a signature, so one member pointer runs the same checks on each, with and
    // without a save request.
    for (Addition add : {&GameDataManager::AddCoins, &GameDataManager::AddDiamonds}) {
        for (bool save : {false, true}) {
            SCOPED_TRACE(save);
            // Each round needs a new module, since the save is expected on its very first tick.
            // The file is removed too, or an earlier round's save would pass for this one.
            MakeManager();
            std::filesystem::remove(folder / "u1_Tarnel.dat");
            Run((manager->*add)(10, save));
            EXPECT_FALSE(Saved());
            EXPECT_EQ(SavedByNextTick(), save);
        }
    }
}

// Swaps the recorder for the service that keeps progress in a file, to see when that file appears.
TEST_F(Economy, AchievementProgressIsWrittenWithTheRecordAndNotBefore) {
    MakeManager();
    const auto file = folder / LocalAchievementService::FileName;
    AchievementManager::Instance()->achievementService =
        std::make_shared<LocalAchievementService>(file);
    Run(manager->AddCoins(10, false));
    Run(manager->AddCoins(5, true));  // marks the record for the periodic save
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(SavedByNextTick());
    // Reading through a new service proves the progress came from disk. One coin addition reports
    // to three achievements, and 10 plus 5 gives 15 steps at 100 percent Golden.
    EXPECT_EQ(LocalAchievementService(file).GetUserAchievementList().size(), 3u);
    EXPECT_EQ(LocalAchievementService(file).GetUserAchievementList().front().steps, 15);
}

// An empty result means the payment went through; otherwise it holds the text for the player.
// Paying exactly the whole balance is allowed, one short is refused, and 0 or less is refused
// whatever the balance.
TEST_F(Economy, ReductionsRefuseWithTheTextToShowAndChangeNothing) {
    struct Case {
        int32_t balance;
        int32_t amount;
        Refusal coinsResult;
        Refusal diamondsResult;
    };
    for (Case c :
         {Case{100, 100, std::nullopt, std::nullopt}, Case{99, 100, "金币不足", "幸运星不足"},
          Case{100, 0, "不能为负数", "不能为负数"}, Case{100, -1, "不能为负数", "不能为负数"}}) {
        SCOPED_TRACE(c.amount);
        Record().coins = c.balance;
        Record().diamonds = c.balance;
        // A refusal leaves the balance whole, so the amount is subtracted only where no text is
        // expected.
        const int32_t left = c.coinsResult ? c.balance : c.balance - c.amount;
        EXPECT_EQ(Run(manager->ReduceCoins(c.amount, false)), c.coinsResult);
        EXPECT_EQ(Run(manager->ReduceDiamonds(c.amount, false)), c.diamondsResult);
        EXPECT_EQ(Record().coins, left);
        EXPECT_EQ(Record().diamonds, left);
    }
}

TEST_F(Economy, ExperienceNeededGrowsWithTheLevel) {
    EXPECT_EQ(GameDataManager::GetUpLevelExp(1), 50);
    EXPECT_EQ(GameDataManager::GetUpLevelExp(2), 100);
    EXPECT_EQ(GameDataManager::GetUpLevelExp(3), 170);
    // The need at this level is about 100 billion, so it must be computed in 64 bits.
    EXPECT_EQ(GameDataManager::GetUpLevelExp(100000), int64_t{1000020} * 100000 + 20);
}

TEST_F(Economy, OnlyExperienceBeyondTheNeedLevelsUpPassingSeveralLevelsAtOnce) {
    struct Case {
        int64_t amount;
        int32_t level;
        int64_t exp;
        int64_t need;
    };
    // 50 meets the need of level 1 exactly and stays there, while 51 passes it and keeps 1. 1000
    // pays 50, 100, 170, 260 and 370, together 950, which leads to level 6 with 50 left.
    for (Case c : {Case{50, 1, 50, 50}, Case{51, 2, 1, 100}, Case{1000, 6, 50, 500}}) {
        SCOPED_TRACE(c.amount);
        Record().level = 1;
        Record().exp = 0;
        std::vector<std::pair<int64_t, int64_t>> expNotes;
        std::vector<int32_t> levelNotes;
        auto e = manager->OnExpUpdateAction.AddListener(
            [&](int64_t x, int64_t n) { expNotes.emplace_back(x, n); });
        auto l = manager->OnLevelUpdateAction.AddListener(
            [&](int32_t level) { levelNotes.push_back(level); });

        Run(manager->AddExp(c.amount));
        EXPECT_EQ(Record().level, c.level);
        EXPECT_EQ(Record().exp, c.exp);
        EXPECT_EQ(expNotes, (std::vector<std::pair<int64_t, int64_t>>{{c.exp, c.need}}));
        // Listeners are told once per call with the final level, however many levels were passed,
        // and also when the level stayed the same.
        EXPECT_EQ(levelNotes, std::vector<int32_t>{c.level});
        manager->OnExpUpdateAction.RemoveListener(e);
        manager->OnLevelUpdateAction.RemoveListener(l);
    }
    // The three cases pass 0, 1 and 5 levels, with one log line for each level.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "LevelUp!"), 1 + 5);
}

TEST_F(Economy, EveryKilledEnemyGivesFiveExperienceSavedLater) {
    Record().exp = 10;
    Run(manager->OnEnemyDead(std::make_shared<Enemy>()));
    EXPECT_EQ(Record().exp, 15);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(SavedByNextTick());
}

TEST_F(Economy, LuckyLevelPricesChangeFormulaAtTwenty) {
    struct Case {
        int32_t level;
        int32_t price;
    };
    // The step from 19 to 20 costs 290 more, where 20 to 21 adds only 112: the jump marks the
    // change of formula.
    for (Case c : {Case{2, 110}, Case{19, 1130}, Case{20, 1420}, Case{21, 1532}, Case{30, 2720}})
        EXPECT_EQ(GameDataManager::GetUpLuckyLevelDiamonds(c.level), c.price) << c.level;
}

TEST_F(Economy, UpgradingTheLuckyLevelPaysTheNextLevelsPriceAndSavesAtOnce) {
    Record().lucky_level = 19;
    // One short of 1420, the price of level 20. The price belongs to the level being bought, not
    // to level 19, which would cost 1130.
    Record().diamonds = 1419;
    EXPECT_EQ(Run(manager->UpgradeLuckyLevel()), Refusal("幸运星不足"));
    EXPECT_EQ(Record().lucky_level, 19);
    EXPECT_FALSE(Saved());

    Record().diamonds = 1420;
    std::vector<int32_t> notified;
    manager->OnDiamondsUpdateAction.AddListener([&](int32_t total) { notified.push_back(total); });
    EXPECT_EQ(Run(manager->UpgradeLuckyLevel()), std::nullopt);
    EXPECT_EQ(Record().lucky_level, 20);
    EXPECT_EQ(Record().diamonds, 0);
    // One upgrade tells diamond listeners twice, both times with the balance after payment.
    EXPECT_EQ(notified, (std::vector<int32_t>{0, 0}));
    // No tick has run, so the upgrade itself wrote the file.
    EXPECT_TRUE(Saved());
}

TEST_F(Economy, TheNextLayerIsReportedToEveryAdventureAchievementAndSavedAtOnce) {
    Record().enemy_level = 7;
    Run(manager->EnterNextLayer());
    EXPECT_EQ(Record().enemy_level, 8);
    // Make carries the layer reached as an absolute number, 8, whereas the coin achievements get
    // the increase through Grow.
    EXPECT_EQ(achievements->reports,
              (std::vector<std::string>{"Make adventure_expert_1 8", "Make adventure_expert_2 8",
                                        "Make adventure_expert_3 8", "Make adventure_expert_4 8",
                                        "Make adventure_expert_5 8"}));
    EXPECT_TRUE(Saved());
}

}  // namespace
}  // namespace tarnel
