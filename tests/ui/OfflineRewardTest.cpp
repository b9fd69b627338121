/*
 * Checks the popup that pays the bank's coins for time spent away, once for free or doubled after
 * an advertisement. Away backdates the bank, has the game work out the offline seconds and coins,
 * and sends both in the message that opens the popup. The tests then press a reward button and
 * compare the coins, the tips and the flag that marks the reward as taken.
 */
#include <memory>

#include "RunFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/UIOfflineReward.h"

namespace tarnel {
namespace {

// Start-up time that came from a time server, so the bank pays for the time away.
class NetworkGameTime : public IGameTime {
  public:
    bool isNetworkTime() const override { return true; }
    // Both times are passed on to TimeManager, so only the network flag differs and the bank's
    // clock agrees with the one Away counts back from.
    engine::DateTime initDataTime() const override {
        return TimeManager::Instance()->initDataTime();
    }
    engine::DateTime GetCurrentTime() const override {
        return TimeManager::Instance()->GetCurrentTime();
    }
};

class OfflineRewardTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        Data().SetGameTime(std::make_shared<NetworkGameTime>());
        Data().get_offline_reward = false;
        // Lets the doubled reward be paid without an advertisement being shown; the last test
        // switches this off again.
        AdManager::Instance()->isIgnoreAd = true;
    }

    // A bank of `level` left for `seconds` before start-up; the popup offered for it.
    UIOfflineReward* Away(int level, int seconds) {
        Record().bank_level = level;
        // Counted back from start-up and not from the present, so the frames already run do not
        // add to the time away. An hour at level 3 comes to 1080 coins.
        Record().bank_time = Time().initDataTime().AddSeconds(-seconds);
        const GameDataManager::BankOfflineData offline = Data().GetBankOfflineData();
        UIEventDefine::OfflineReward::SendEventMessage(offline.seconds, offline.coins);
        game.Frames(1);
        return Popup<UIOfflineReward>();
    }
};

TEST_F(OfflineRewardTest, PaysTheBanksCoinsOnceOrTwiceAfterAnAdvertisementThenCloses) {
    struct Case {
        bool doubled;
        int paid;
    };
    for (Case c : {Case{false, 1080}, Case{true, 2160}}) {
        tips.clear();
        // Read afresh for each row, because the first row's payment stays in the record.
        const int coins = Record().coins;
        UIOfflineReward* popup = Away(3, 3600);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->coinsText->GetText(), "<sprite=0>1080");
        (c.doubled ? popup->multipleRewardButton : popup->rewardButton)->Press();
        game.Frames(2);
        EXPECT_EQ(Record().coins, coins + c.paid);
        EXPECT_EQ(tips, std::vector<std::string>{"获得" + std::to_string(c.paid) + "金币"});
        EXPECT_TRUE(Data().get_offline_reward);
        game.Seconds(0.5);
        EXPECT_EQ(Popup<UIOfflineReward>(), nullptr) << "closed after paying";
        // Cleared so that the next row starts unpaid and cannot pass its check on the flag left by
        // this one.
        Data().get_offline_reward = false;
    }
}

TEST_F(OfflineRewardTest, NothingToPayShowsNoTipButStillCloses) {
    // A bank at level 0 earns nothing however long the absence, yet the popup can still be opened.
    UIOfflineReward* popup = Away(0, 3600);
    ASSERT_NE(popup, nullptr);
    popup->rewardButton->Press();
    game.Seconds(0.5);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(Popup<UIOfflineReward>(), nullptr);
}

TEST_F(OfflineRewardTest, AnAdvertisementNotWatchedPaysNothingAndLeavesThePopupOpen) {
    // Undoes the shortcut from SetUp and removes the services, so the advertisement cannot be
    // completed.
    AdManager::Instance()->isIgnoreAd = false;
    AdManager::Instance()->adServices.clear();
    const int coins = Record().coins;
    UIOfflineReward* popup = Away(3, 3600);
    ASSERT_NE(popup, nullptr);
    popup->multipleRewardButton->Press();
    game.Seconds(0.5);
    EXPECT_EQ(Record().coins, coins);
    EXPECT_FALSE(Data().get_offline_reward);
    EXPECT_EQ(Popup<UIOfflineReward>(), popup);
}

}  // namespace
}  // namespace tarnel
