/*
 * Checks how the bank turns elapsed time into coins, both for time away and while the game runs.
 * Each full 10 seconds pays as many coins as the bank's level, and bank_time marks the moment up
 * to which it has paid. OnOfflineReward either offers the time away or sets get_offline_reward at
 * once; an offer holds live production back until RewardBankOffline has paid it. Each
 * ModuleRegistry::Update is then one live step, which pays from the mark onwards. The tests set
 * the mark and the clock by hand, so no real time passes.
 */
#include <optional>

#include "EconomyFixture.h"
#include "engine/services/EventBus.h"
#include "model/UIEventDefine.h"

namespace tarnel {
namespace {

using Offline = GameDataManager::BankOfflineData;
using Refusal = std::optional<std::string>;

class Bank : public testing::EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Keeps each offer as seconds and coins, so a test can check both the amounts and that no
        // offer was made.
        offers.AddListener<UIEventDefine::OfflineReward>([this](const engine::IEventMessage& m) {
            auto& offer = static_cast<const UIEventDefine::OfflineReward&>(m);
            offered.push_back({offer.totalSeconds, offer.coins});
        });
    }
    // A bank of `level` last paid `seconds` before this start-up.
    void ClosedFor(int32_t level, int64_t seconds) {
        Record().bank_level = level;
        // Negative seconds put the mark after the start, as if the clock had been set back.
        Record().bank_time = time->start.AddSeconds(static_cast<double>(-seconds));
    }

    engine::EventGroup offers;
    std::vector<std::pair<int, int>> offered;
};

TEST_F(Bank, UpgradePricesForEveryLevel) {
    // The first entry is the price of reaching level 1. A higher top level needs a further entry
    // here, because the loop runs up to GetBankMaxLevel.
    const std::vector<int32_t> prices = {300,  600,  1080,  1920,  3300,
                                         5400, 8400, 12480, 17820, 24600};
    for (int32_t level = 1; level <= GameDataManager::GetBankMaxLevel(); ++level)
        EXPECT_EQ(GameDataManager::GetBankUpgradeCoins(level), prices[level - 1]) << level;
}

TEST_F(Bank, UpgradingPaysTheNextLevelsPriceAndSavesAtOnce) {
    // One coin short of the 300 for level 1: the refusal must leave the level alone and write no
    // save.
    Record().coins = 299;
    EXPECT_EQ(Run(manager->UpgradeBank()), Refusal("金币不足"));
    EXPECT_EQ(Record().bank_level, 0);
    EXPECT_FALSE(Saved());

    Record().coins = 300;
    EXPECT_EQ(Run(manager->UpgradeBank()), std::nullopt);
    EXPECT_EQ(Record().bank_level, 1);
    EXPECT_EQ(Record().coins, 0);
    EXPECT_TRUE(Saved());
}

TEST_F(Bank, ATopLevelBankIsNotUpgraded) {
    Record().bank_level = 10;
    // Far more than any price in the table, so the refusal can only come from the level.
    Record().coins = 1000000;
    EXPECT_EQ(Run(manager->UpgradeBank()), Refusal("已满级"));
    EXPECT_EQ(Record().bank_level, 10);
    EXPECT_EQ(Record().coins, 1000000);
}

TEST_F(Bank, OfflineDataCountsWholePeriodsUpToTwelveHours) {
    struct Case {
        int32_t level;
        int64_t seconds;
        Offline offline;
    };
    // The expected values are seconds, coins and periods. At level 3, 25 seconds hold 2 whole
    // periods and pay 2 * 3 = 6. Twenty hours are cut to 43200 seconds, or 4320 periods. Nine
    // seconds, level 0 and a mark in the future all give an empty result.
    for (Case c : {Case{3, 3600, {3600, 1080, 360}}, Case{1, 20 * 3600, {43200, 4320, 4320}},
                   Case{3, 25, {25, 6, 2}}, Case{2, 10, {10, 2, 1}}, Case{3, 9, {}},
                   Case{0, 3600, {}}, Case{3, -100, {}}}) {
        SCOPED_TRACE(c.seconds);
        ClosedFor(c.level, c.seconds);
        EXPECT_EQ(manager->GetBankOfflineData(), c.offline);
    }
}

TEST_F(Bank, WithoutNetworkTimeThereIsNoOfflineRewardButLiveProductionRuns) {
    time->network = false;
    ClosedFor(3, 3600);
    EXPECT_EQ(manager->GetBankOfflineData(), Offline{});
    manager->OnOfflineReward();
    EXPECT_TRUE(offered.empty());
    // With no offer to wait for, live production is released at once; the next step pays the whole
    // hour, 360 * 3 = 1080.
    ASSERT_TRUE(manager->get_offline_reward);

    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 1080);
    EXPECT_EQ(Record().bank_time, time->now);
}

TEST_F(Bank, AShortAbsenceIsPaidLiveWithoutAnOffer) {
    ClosedFor(3, 25);
    manager->OnOfflineReward();
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(manager->get_offline_reward);

    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 6);
    // Two periods were paid, so the mark moves 20 seconds, from 25 before the start to 5 before
    // it. The remaining 5 seconds count towards the next period.
    EXPECT_EQ(Record().bank_time, time->start.AddSeconds(-5));
}

TEST_F(Bank, AnHourAwayIsOfferedAndTheBoardWaitsUntilItIsPaid) {
    ClosedFor(3, 3600);
    manager->OnOfflineReward();
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{3600, 1080}}));
    EXPECT_FALSE(manager->get_offline_reward);

    // No live production while the offer is open.
    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 0);

    // The argument multiplies the reward: 1080 * 2 = 2160. Paying also moves the mark, saves and
    // releases live production.
    EXPECT_EQ(Run(manager->RewardBankOffline(2)), 2160);
    EXPECT_EQ(Record().coins, 2160);
    EXPECT_EQ(Record().bank_time, time->start);
    EXPECT_TRUE(manager->get_offline_reward);
    EXPECT_TRUE(Saved());

    manager->OnOfflineReward();
    EXPECT_EQ(offered.size(), 1u) << "handled once per load";
}

TEST_F(Bank, TheOfflineRewardIsScaledByGolden) {
    SetGolden(150);
    ClosedFor(3, 3600);
    // 1080 coins at 150 percent are 1620.
    EXPECT_EQ(Run(manager->RewardBankOffline(1)), 1620);
}

TEST_F(Bank, TimeBeyondTwelveHoursIsPaidByTheFirstLiveStep) {
    ClosedFor(1, 20 * 3600);
    manager->OnOfflineReward();
    EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{43200, 4320}}));
    EXPECT_EQ(Run(manager->RewardBankOffline(1)), 4320);

    engine::ModuleRegistry::Update();
    // Paying the offer moves the mark by only the 12 hours it covered. The other 8 hours are 28800
    // seconds, or 2880 periods at 1 coin each.
    EXPECT_EQ(Record().coins, 4320 + 2880);
    EXPECT_EQ(Record().bank_time, time->start);
}

TEST_F(Bank, NothingIsPaidOfflineWithoutABankOrWithoutAWholePeriod) {
    ClosedFor(0, 3600);
    EXPECT_EQ(Run(manager->RewardBankOffline(2)), 0);
    ClosedFor(3, 9);
    EXPECT_EQ(Run(manager->RewardBankOffline(2)), 0);
    EXPECT_EQ(Record().coins, 0);
    // The mark stays put, so the 9 seconds are not lost: one more second completes a period.
    EXPECT_EQ(Record().bank_time, time->start.AddSeconds(-9));
    EXPECT_FALSE(manager->get_offline_reward);
    EXPECT_FALSE(Saved());
}

TEST_F(Bank, LivePaysWholePeriodsAndKeepsTheRestForLater) {
    Record().bank_level = 3;
    // Set by hand to allow live steps without going through OnOfflineReward.
    manager->get_offline_reward = true;
    time->now = time->start.AddSeconds(27);
    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 6);
    // Of 27 seconds, 20 are paid and 7 remain. At 29 the remainder is 9 and pays nothing; at 30 it
    // reaches a full period and pays 3 more.
    EXPECT_EQ(Record().bank_time, time->start.AddSeconds(20));

    time->now = time->start.AddSeconds(29);
    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 6);

    time->now = time->start.AddSeconds(30);
    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 9);
    EXPECT_EQ(Record().bank_time, time->now);
}

TEST_F(Bank, AMarkFarInTheFutureIsBroughtBackSoTheBankProducesAgain) {
    Record().bank_level = 3;
    manager->get_offline_reward = true;
    Record().bank_time = time->start.AddSeconds(10.0 * 365 * 24 * 3600);
    time->now = time->start;
    engine::ModuleRegistry::Update();
    // Left ten years ahead, the mark would stop production until the clock caught up. It is set to
    // the present without paying, and 10 seconds later the first 3 coins arrive.
    EXPECT_EQ(Record().bank_time, time->now);
    EXPECT_EQ(Record().coins, 0);

    time->now = time->start.AddSeconds(10);
    engine::ModuleRegistry::Update();
    EXPECT_EQ(Record().coins, 3);
}

TEST_F(Bank, TheTickWithoutARecordPaysNothing) {
    // A step can run before a record is loaded; it must neither fail nor write a save.
    manager->gameUserData().reset();
    manager->get_offline_reward = true;
    engine::ModuleRegistry::Update();
    EXPECT_FALSE(Saved());
}

}  // namespace
}  // namespace tarnel
