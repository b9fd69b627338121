/*
 * Opens the upgrade popup through its event, presses its buttons and checks the stored inventory
 * size, the tips and whether the popup remains. Both tests set the size before opening, and run
 * frames after each press so its effects can land before they are checked.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/UIUpgradeInventory.h"

namespace tarnel {
namespace {

class UpgradeInventoryTest : public testing::RunFixture {
  protected:
    // Null when no popup is up after one frame, so callers assert before using it.
    UIUpgradeInventory* Open() {
        UIEventDefine::UpgradeInventory::SendEventMessage();
        game.Frames(1);
        return Popup<UIUpgradeInventory>();
    }
};

TEST_F(UpgradeInventoryTest, TheLastTwoPlacesAreUnlockedOnceAndThenRefusedBeforeAnyAdvertisement) {
    AdManager::Instance()->isIgnoreAd = true;
    // Two short of the cap, so a single reward lands exactly on it: 88 + 2 = 90.
    Record().inventory_size = 88;
    UIUpgradeInventory* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->descText->GetText(), "背包已达上限，\n是否额外解锁2格上限(88/90)？");
    panel->watchAdRewardButton->Press();
    game.Frames(2);
    EXPECT_EQ(Record().inventory_size, 90);
    EXPECT_EQ(tips, std::vector<std::string>{"已解锁背包额外上限(90/90)"});
    game.Seconds(0.5);
    EXPECT_EQ(Popup<UIUpgradeInventory>(), nullptr) << "closed after the reward";

    // The checks compare the whole list, so the first reward's tip must go.
    tips.clear();
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->descText->GetText(), "背包已达上限，\n是否额外解锁2格上限(90/90)？");
    AdManager::Instance()->isIgnoreAd = false;
    // With no advertisement to show, a tip about the full cap proves that the cap is tested first.
    AdManager::Instance()->adServices.clear();
    panel->watchAdRewardButton->Press();
    game.Frames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"背包额外上限已满"}) << "no advertisement offered";
    EXPECT_EQ(Record().inventory_size, 90);
}

TEST_F(UpgradeInventoryTest, WithoutAnAdvertisementNothingChangesAndThePopupStays) {
    AdManager::Instance()->adServices.clear();
    Record().inventory_size = 40;
    UIUpgradeInventory* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->watchAdRewardButton->Press();
    game.Seconds(0.5);
    EXPECT_EQ(Record().inventory_size, 40);
    // Comparing pointers shows that the same popup stayed open, not a new one.
    EXPECT_EQ(Popup<UIUpgradeInventory>(), panel);
    EXPECT_EQ(tips, std::vector<std::string>{AdManager::NoAdTip});

    // The other way out: the inventory page, to sell.
    game.Seconds(1);
    panel->goToInventoryButton->Press();
    game.Seconds(1);
    EXPECT_EQ(Popup<UIUpgradeInventory>(), nullptr);
    EXPECT_TRUE(CombatWindow()->GetNode()->Find("Pages/PanelInventory")->ActiveSelf());
    EXPECT_FALSE(CombatWindow()->GetNode()->Find("Pages/PanelFight")->ActiveSelf());
}

}  // namespace
}  // namespace tarnel
