#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameHarness.h"
#include "engine/core/Prefs.h"
#include "engine/services/EventBus.h"
#include "model/UIEventDefine.h"
#include "player/TimeManager.h"
#include "services/AdManager.h"
#include "ui/DesktopAdService.h"

namespace tarnel {
namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

class MockAdService : public IAdService {
  public:
    MOCK_METHOD(void, Init, (const AdvertisingConfigData&), (override));
    MOCK_METHOD(void, LoadShowSplashAd, (), (override));
    MOCK_METHOD(void, LoadRewardAd, (), (override));
    MOCK_METHOD(bool, CanShowRewardAd, (), (override));
    MOCK_METHOD(void, ShowRewardAd, (std::function<void()>), (override));
    MOCK_METHOD(void, LoadFullScreenAd, (), (override));
    MOCK_METHOD(bool, CanShowFullScreenAd, (), (override));
    MOCK_METHOD(void, ShowFullScreenAd, (), (override));
    MOCK_METHOD(void, ShowBannerAd, (), (override));
    MOCK_METHOD(void, HideBannerAd, (), (override));
};

class AdManagerTest : public ::testing::Test {
  protected:
    // The mock is a NiceMock, so a call without an expectation passes quietly and
    // CanShowRewardAd() answers false until a test says otherwise.
    void SetUp() override {
        ads = AdManager::Instance();
        ads->adServices.push_back(service);
        tips.AddListener<UIEventDefine::ShowTips>([this](const engine::IEventMessage& message) {
            shownTips.push_back(static_cast<const UIEventDefine::ShowTips&>(message).content);
        });
    }

    // Declared first, so the harness is built before the other members and destroyed after them.
    testing::GameHarness game;
    std::shared_ptr<NiceMock<MockAdService>> service = std::make_shared<NiceMock<MockAdService>>();
    AdManager* ads = nullptr;
    engine::EventGroup tips;
    std::vector<std::string> shownTips;
    int rewards = 0;
};

TEST_F(AdManagerTest, IgnoredAdsGrantTheRewardInTheSameCallWithoutTheNetwork) {
    ads->isIgnoreAd = true;
    EXPECT_CALL(*service, ShowRewardAd(_)).Times(0);
    EXPECT_CALL(*service, LoadRewardAd()).Times(0);
    ads->ShowRewardAd([this] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->CanShowRewardAd());
    EXPECT_TRUE(ads->IsShowRewardCoolDown());
    // 40 s would cover both the check at 5 s and the one at 35 s, had the ads not been ignored.
    game.Seconds(40);
    EXPECT_FALSE(game.Logged("CheckAds")) << "no periodic check while ads are ignored";
}

TEST(AdManagerSettingTest, TheStoredSettingTurnsAdsOff) {
    testing::GameHarness game;
    // Stored before this test's first Instance() call, so the manager has to pick the value up
    // from the settings.
    engine::Prefs::Get().SetInt(AdManager::IgnoreAdSetting, 1);
    EXPECT_TRUE(AdManager::Instance()->isIgnoreAd);
}

TEST_F(AdManagerTest, WithoutALoadedVideoATipAndALoadButNoRewardThenTheCheckMakesItWork) {
    bool loaded = false;
    // The lambda captures `loaded` by reference, so the answer changes as soon as a load sets the
    // flag.
    ON_CALL(*service, CanShowRewardAd()).WillByDefault([&] { return loaded; });
    // The load asked for with the tip fails; the one of the periodic check succeeds.
    EXPECT_CALL(*service, LoadRewardAd()).WillOnce(Return()).WillOnce([&] { loaded = true; });
    ads->ShowRewardAd([this] { ++rewards; });
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(shownTips, std::vector<std::string>{AdManager::NoAdTip});

    // The check 5 s in finds no video and loads one.
    game.Seconds(5.1);
    // Fatal, because the second request below makes sense only with a video ready.
    ASSERT_TRUE(loaded);
    std::function<void()> report;
    // The callback is kept and not run, which leaves the video unfinished while the banner and tip
    // checks are made.
    EXPECT_CALL(*service, ShowRewardAd(_)).WillOnce([&](std::function<void()> done) {
        report = std::move(done);
    });
    EXPECT_CALL(*service, HideBannerAd());
    ads->ShowRewardAd([this] { ++rewards; });
    ASSERT_TRUE(report);
    // Still the one tip of the failed request: the second request found a video and added none.
    EXPECT_EQ(shownTips.size(), 1u);
}

TEST_F(AdManagerTest, EachReportedRewardRunsOnItsOwnLaterFrameAndStampsTheTime) {
    ON_CALL(*service, CanShowRewardAd()).WillByDefault(Return(true));
    std::function<void()> report;
    ON_CALL(*service, ShowRewardAd(_)).WillByDefault([&](std::function<void()> done) {
        report = std::move(done);
    });
    ads->ShowRewardAd([this] { ++rewards; });
    ASSERT_TRUE(report);
    // Two reports with no frame between them must neither merge nor run together: the count goes
    // 0, 1, 2 over the next two frames and stays at 2 on the third.
    report();
    report();
    EXPECT_EQ(rewards, 0) << "the report only queues the reward";
    game.Frames(1);
    EXPECT_EQ(rewards, 1);
    game.Frames(1);
    EXPECT_EQ(rewards, 2);
    game.Frames(1);
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(engine::Prefs::Get().HasKey(TimeManager::ShowRewardAdTime));
    EXPECT_TRUE(ads->IsShowRewardCoolDown()) << "a video was just watched";
}

TEST_F(AdManagerTest, ThePeriodicCheckRunsFiveSecondsInAndThenEveryThirty) {
    // Counts the log lines so far that contain "CheckAds"; each match adds true, that is 1.
    auto checks = [&] {
        int n = 0;
        for (auto& line : game.logged) n += line.find("CheckAds") != std::string::npos;
        return n;
    };
    // The steps add up to 4.9, 5.1, 34.9 and 35.1 s, so each check is caught between a moment just
    // before it and one just after.
    game.Seconds(4.9);
    EXPECT_EQ(checks(), 0);
    game.Seconds(0.2);
    EXPECT_EQ(checks(), 1);
    game.Seconds(29.8);
    EXPECT_EQ(checks(), 1);
    game.Seconds(0.2);
    EXPECT_EQ(checks(), 2);
}

TEST(DesktopAdServiceTest, AVideoIsACountdownCardThatReportsOnceWhenItEnds) {
    testing::GameHarness game;
    DesktopAdService service;
    EXPECT_FALSE(service.CanShowRewardAd());
    // Before Init() there is no video to show; afterwards one is ready at once, without a frame
    // passing.
    service.Init({});
    ASSERT_TRUE(service.CanShowRewardAd());
    int reports = 0;
    service.ShowRewardAd([&] { ++reports; });
    EXPECT_FALSE(service.CanShowRewardAd()) << "the video is used up";
    game.Frames(1);
    auto& scenes = engine::SceneManager::Get();
    ASSERT_NE(scenes.Persistent().FindRoot("RewardAdCard"), nullptr);
    // Stops about half a second short of the end; the next full second then crosses it.
    game.Seconds(DesktopAdService::CountdownSeconds - 0.5);
    EXPECT_EQ(reports, 0);
    game.Seconds(1);
    EXPECT_EQ(reports, 1);
    game.Frames(1);
    EXPECT_EQ(scenes.Persistent().FindRoot("RewardAdCard"), nullptr);
    // Keeps running after the card is gone, to show that the finished countdown does not report
    // again.
    game.Seconds(3);
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace tarnel
