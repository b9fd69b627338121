/*
 * Tests the overview that the combat window shows over a dead hero and the ways it restarts the
 * run: waiting 300 seconds, drinking a potion or watching an advertisement. Death is staged by
 * writing the hero's health and the time of death, then sending the game over event. The countdown
 * is worked out from that stored time and the game clock, so tests pick a starting point by dating
 * the death. A restart shows up as a scene change, and several tests check that it happens exactly
 * once or not at all.
 */
#include <algorithm>
#include <filesystem>

#include "RunFixture.h"
#include "engine/core/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CombatEventDefine.h"
#include "player/ItemUserData.h"
#include "services/AdManager.h"

namespace tarnel {
namespace {

class CombatWindowTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        window = CombatWindow()->GetNode();
    }

    // As the death sequence leaves it: a dead hero, the time of death kept.
    void KillHeroAgo(double seconds) {
        TheHero().SetHealth(0);
        Record().restart_time = Time().GetCurrentTime().AddSeconds(-seconds);
        CombatEventDefine::GameOver::SendEventMessage();
    }

    bool OverViewShown() const { return window->Find("OverView")->ActiveSelf(); }
    std::string TimeText() const {
        return window->Find("OverView/TimeText")->GetComponent<engine::Text>()->GetText();
    }
    void Press(const char* button) const {
        window->Find(std::string("OverView/") + button)->GetComponent<engine::Button>()->Press();
    }
    // Counts the potions in the inventory by their item id.
    size_t Potions() const {
        size_t count = 0;
        for (const auto& item : Record().inventory_items)
            if (item->item_id == UICombatWindow::PotionItemId) ++count;
        return count;
    }

    engine::Node* window = nullptr;
};

TEST_F(CombatWindowTest, TheOverviewIsHiddenInARunAndShownByGameOverWithAFullCountdown) {
    EXPECT_FALSE(OverViewShown());
    EXPECT_EQ(TimeText(), "");
    KillHeroAgo(0);
    EXPECT_TRUE(OverViewShown());
    game.Frames(5);
    EXPECT_EQ(TimeText(), "300");
    game.Seconds(10);
    EXPECT_EQ(TimeText(), "290");
}

TEST_F(CombatWindowTest, OpeningTheWindowAgainShowsTheOverviewExactlyWhileTheHeroIsDead) {
    auto& windows = engine::WindowManager::Get();
    // No game over event is sent here, so on opening the window has to judge by the hero's health
    // alone.
    TheHero().SetHealth(0);
    windows.OpenWindowAsync<UICombatWindow>("UICombat").Forget();
    EXPECT_TRUE(OverViewShown());
    TheHero().SetHealth(10);
    windows.OpenWindowAsync<UICombatWindow>("UICombat").Forget();
    EXPECT_FALSE(OverViewShown());
}

TEST_F(CombatWindowTest, FiveMinutesAfterDeathTheRunRestartsOnceAtFullHealth) {
    // 299 + 0.9 s is just short of the 300 s wait, and another 0.2 s passes it.
    KillHeroAgo(299);
    game.Seconds(0.9);
    EXPECT_EQ(sceneChanges, 0);
    game.Seconds(0.2);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_FALSE(Record().restart_time.has_value());
    EXPECT_DOUBLE_EQ(Record().health, FullHealth);
    game.Seconds(2);
    // Two more seconds bring no second restart, since the stored time of death was cleared by the
    // first.
    EXPECT_EQ(sceneChanges, 1);

    // The board is loaded again, with a living hero and no overview.
    ASSERT_TRUE(Ready());
    // Fetched again because the pointer from SetUp() belongs to the window from before the reload.
    window = CombatWindow()->GetNode();
    EXPECT_FALSE(OverViewShown());
    EXPECT_TRUE(TheHero().IsAlive());
    EXPECT_DOUBLE_EQ(TheHero().Health(), TheHero().MaxHealth());
}

TEST_F(CombatWindowTest, ALivingHeroIsNeverRestartedByTheCountdown) {
    // The time alone must not restart anything: the wait ran out 100 s ago, but the hero lives.
    Record().restart_time = Time().GetCurrentTime().AddSeconds(-400);
    game.Seconds(1);
    // The countdown has no lower bound.
    EXPECT_LE(std::stoi(TimeText()), -100);
    EXPECT_EQ(sceneChanges, 0);
}

TEST_F(CombatWindowTest, ADeathDatedInTheFutureStartsTheWaitAgainFromNow) {
    // Ten years ahead. Taken as it is, the date would make the wait last for years; the count
    // begins at 300 instead, and 301 s are enough for the restart.
    KillHeroAgo(-10.0 * 365 * 24 * 3600);
    game.Frames(5);
    EXPECT_EQ(TimeText(), "300");
    game.Seconds(301);
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(CombatWindowTest, TheRestartStillHappensWhenTheSaveCannotBeWritten) {
    // A full folder where the save's temporary file must go: every save fails.
    const std::filesystem::path blocker = engine::DataFolder::Path() / "local_Tarnel.dat.new";
    // The entry inside matters: a plain remove deletes an empty folder but fails on one with
    // content.
    std::filesystem::create_directories(blocker / "in-the-way");
    KillHeroAgo(0);
    Data().AddItemToInventory(Data().CreateNewItem(UICombatWindow::PotionItemId));
    Press("UsePotionRestart");
    game.Frames(2);
    EXPECT_EQ(sceneChanges, 1);
    // Searched for and not compared with the whole list, so other tips do not matter.
    EXPECT_NE(std::find(tips.begin(), tips.end(), std::string(GameDataManager::SaveFailedTip)),
              tips.end());
    std::filesystem::remove_all(blocker);
}

TEST_F(CombatWindowTest, ThePotionRestartNeedsAPotionAndDrinksIt) {
    // Only ten seconds into the wait, so a scene change within these few frames comes from the
    // button and not from the countdown.
    KillHeroAgo(10);
    ASSERT_EQ(Potions(), 0u);
    Press("UsePotionRestart");
    game.Frames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"药水不足"});
    EXPECT_TRUE(OverViewShown());
    EXPECT_EQ(sceneChanges, 0);
    // A refused restart keeps the time of death, so the countdown goes on.
    EXPECT_TRUE(Record().restart_time.has_value());

    Data().AddItemToInventory(Data().CreateNewItem(UICombatWindow::PotionItemId));
    ASSERT_EQ(Potions(), 1u);
    Press("UsePotionRestart");
    game.Frames(2);
    EXPECT_EQ(sceneChanges, 1);
    // The restart uses up the one potion that was added.
    EXPECT_EQ(Potions(), 0u);
    EXPECT_FALSE(Record().restart_time.has_value());
}

TEST_F(CombatWindowTest, TheAdvertisementRestartWaitsForAWatchedAdvertisement) {
    AdManager& ads = *AdManager::Instance();
    KillHeroAgo(10);
    // Without any service no video can be shown, so the press ends in a tip and the hero stays
    // dead.
    ads.adServices.clear();
    Press("WatchAdRestart");
    game.Frames(2);
    EXPECT_EQ(tips, std::vector<std::string>{AdManager::NoAdTip});
    EXPECT_TRUE(OverViewShown());
    EXPECT_EQ(sceneChanges, 0);

    // Ignored ads grant the reward without a video, so the same button now goes through to the
    // restart.
    ads.isIgnoreAd = true;
    Press("WatchAdRestart");
    game.Frames(2);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_DOUBLE_EQ(Record().health, FullHealth);
}

}  // namespace
}  // namespace tarnel
