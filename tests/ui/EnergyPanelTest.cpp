/*
 * Opens the energy popup through its event in a running game and checks it from outside: the text
 * it shows, what its buttons do to the energy, and whether it goes away or is reused. Tests set
 * the energy before opening, and the last recovery time too where the countdown matters. Frames
 * are stepped by hand, so a check straight after a press sees just what happened within that
 * press. Closed popups wait in a pool, which is why a later opening can hand back the same
 * pointer.
 */
#include <set>

#include "RunFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/UIEnergyPanel.h"

namespace tarnel {
namespace {

class EnergyPanelTest : public testing::RunFixture {
  protected:
    // The popup is looked up one frame after the event is sent. The result can be null, so callers
    // assert on it before reading the panel.
    UIEnergyPanel* Open() {
        UIEventDefine::ShowEnergyPanel::SendEventMessage();
        game.Frames(1);
        return Popup<UIEnergyPanel>();
    }
    // The last point regenerated `seconds` ago.
    void RecoveredAgo(int seconds) {
        Time().SaveDateTime(TimeManager::EnergyRecoverTime,
                            Time().GetCurrentTime().AddSeconds(-seconds));
    }
};

TEST_F(EnergyPanelTest, ShowsTheEnergyAndTheTimeToTheNextPointInMinutesAndSeconds) {
    struct Case {
        int energy;
        int recoveredAgo;
        const char* text;
    };
    // A point takes 360 seconds: recovered 285 seconds ago leaves 75, shown as 01:15, and 10
    // seconds ago leaves 350, shown as 05:50. From 240 up the countdown gives way to the "full"
    // line, so the recovery time no longer matters, even for 300.
    for (Case c : {Case{239, 285, "体力值: 239/240\n下一点体力: 01:15\n观看广告可获得60点体力"},
                   Case{12, 10, "体力值: 12/240\n下一点体力: 05:50\n观看广告可获得60点体力"},
                   Case{240, 285, "体力值: 240/240\n体力已满\n观看广告可获得60点体力"},
                   Case{300, 0, "体力值: 300/240\n体力已满\n观看广告可获得60点体力"}}) {
        RecoveredAgo(c.recoveredAgo);
        Energy().SetCurrentEnergy(c.energy);
        UIEnergyPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->energyText->GetText(), c.text) << c.energy;
        panel->OnCloseClick();
    }
}

TEST_F(EnergyPanelTest, WithIdleFramesSkippedTheCountdownStillShowsEverySecondAndTheNewPoint) {
    game.SetDrawing(false);
    // 354 of the 360 seconds have passed, so the point falls due about six seconds into the
    // nine-second run below.
    RecoveredAgo(354);
    Energy().SetCurrentEnergy(100);
    UIEnergyPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    game.Wake();
    auto expected = [&] {
        // Built from the live energy values on each call, so the panel is held to the current
        // second and not to a precomputed list. The fixed "0" before the minutes works because at
        // most six minutes are ever left.
        const int energy = Energy().CurrentEnergy(), left = Energy().GetTimeUntilNextRecovery();
        return "体力值: " + std::to_string(energy) + "/240\n下一点体力: 0" +
               std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") +
               std::to_string(left % 60) + "\n观看广告可获得60点体力";
    };
    std::set<std::string> shown;
    int skipped = 0;
    for (int frame = 0; frame < 9 * 60; ++frame) {
        // Advance returns false for a skipped frame. The text must be right after skipped frames
        // too, so the panel has to ask for a real frame whenever its second changes.
        skipped += !game.Advance();
        ASSERT_EQ(panel->energyText->GetText(), expected()) << "frame " << frame;
        shown.insert(panel->energyText->GetText());
    }
    EXPECT_EQ(Energy().CurrentEnergy(), 101);
    EXPECT_GE(shown.size(), 9u) << "every second, and 00:00 until the check finds the new point";
    // More than half of the 540 frames must be skipped, or the countdown is keeping the game awake
    // for nothing.
    EXPECT_GT(skipped, 9 * 60 / 2);
}

TEST_F(EnergyPanelTest, AWatchedAdvertisementGivesSixtyUpToTheAdvertisementCeilingAndCloses) {
    AdManager::Instance()->isIgnoreAd = true;
    struct Case {
        int before, after;
    };
    // 100 + 60 gives 160; 450 + 60 would be 510 and stops at 480; 480 stays as it is. The ceiling
    // here is 480, not the 240 at which recovery counts as full.
    for (Case c : {Case{100, 160}, Case{450, 480}, Case{480, 480}}) {
        Energy().SetCurrentEnergy(c.before);
        UIEnergyPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        panel->watchAdButton->Press();
        EXPECT_EQ(Energy().CurrentEnergy(), c.after) << c.before;
        EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "given back at once";
    }
}

TEST_F(EnergyPanelTest, WithoutAnAdvertisementNothingChangesAndThePanelStays) {
    AdManager::Instance()->adServices.clear();
    Energy().SetCurrentEnergy(100);
    UIEnergyPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->watchAdButton->Press();
    game.Frames(2);
    EXPECT_EQ(Energy().CurrentEnergy(), 100);
    EXPECT_EQ(Popup<UIEnergyPanel>(), panel);
    EXPECT_EQ(tips, std::vector<std::string>{AdManager::NoAdTip});
}

TEST_F(EnergyPanelTest, TheCloseButtonRemovesThePanelAtOnceAndAReopenedOneIsCurrent) {
    Energy().SetCurrentEnergy(200);
    UIEnergyPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->closeButton->Press();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());

    // Pooled, it shows the energy as it is when reopened, and grows in again.
    Energy().SetCurrentEnergy(240);
    EXPECT_EQ(Open(), panel);
    EXPECT_EQ(panel->energyText->GetText(), "体力值: 240/240\n体力已满\n观看广告可获得60点体力");
    // The growth has only begun one frame after reopening; half a second later the scale is back
    // at 1.
    EXPECT_LT(panel->panel->LocalScale().x, 1.f);
    game.Seconds(0.5);
    EXPECT_FLOAT_EQ(panel->panel->LocalScale().x, 1.f);
}

TEST_F(EnergyPanelTest, APanelClosedOnOneBoardIsReusedOnTheNextAndShowsTheEnergyThen) {
    Energy().SetCurrentEnergy(200);
    UIEnergyPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->closeButton->Press();
    // The handle turns false once the old board's node is gone. Waiting for that as well as for
    // Ready keeps the old board from being taken for the new one.
    const engine::NodeHandle oldBoard = MapManager::Shown()->GetNode()->Handle();
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
    for (int frame = 0; frame < 300 && (oldBoard || !Ready()); ++frame) game.Frames(1);
    ASSERT_TRUE(Ready() && !oldBoard) << "a new board is shown";

    Energy().SetCurrentEnergy(150);
    EXPECT_EQ(Open(), panel) << "popups waiting in their pools outlive the board";
    // Only the first line is compared, since this test does not set the recovery time behind the
    // countdown.
    EXPECT_TRUE(panel->energyText->GetText().starts_with("体力值: 150/240\n"));
}

}  // namespace
}  // namespace tarnel
