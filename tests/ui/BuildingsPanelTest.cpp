/*
 * Tests the buildings page, where the bank and the treasure are shown and upgraded. The fixture
 * opens the page in a running game and keeps a pointer to its component. Tests write levels and
 * money straight into the record, press the page's buttons and compare the texts with the record
 * afterwards. A bank level written by hand needs UpdateBank() to appear, whereas purchases and
 * coin changes reach the visible page within a few frames.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UILuckyPanel.h"
#include "ui/UIPanelBuildings.h"

namespace tarnel {
namespace {

class BuildingsPanelTest : public testing::RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The page waits for the fight page to finish sliding in, then slides in itself.
        OpenScreen("buildings");
        // Long enough for both slides, one after the other; the tests expect the page at rest.
        game.Seconds(1);
        engine::Node* node =
            CombatWindow()->GetNode()->Find("Pages/PanelBuildings/UIPanelBuildings");
        page = node ? node->GetComponent<UIPanelBuildings>() : nullptr;
        ASSERT_NE(page, nullptr);
    }

    // True when all nodes are active. An empty list counts as not shown, so a list that was never
    // filled cannot pass for visible.
    static bool Shown(const std::vector<engine::Node*>& nodes) {
        for (engine::Node* node : nodes)
            if (!node->ActiveSelf()) return false;
        return !nodes.empty();
    }

    UIPanelBuildings* page = nullptr;
};

// The fixture asks for the page right after the run is set up; it must end at x = 0 with the fight
// page switched off.
TEST_F(BuildingsPanelTest, OpeningItBeforeTheBarsFirstFrameStillShowsIt) {
    engine::Node* pages = CombatWindow()->GetNode()->Find("Pages");
    EXPECT_TRUE(pages->Find("PanelBuildings")->ActiveSelf());
    EXPECT_FLOAT_EQ(pages->Find("PanelBuildings")->LocalPosition().x, 0);
    EXPECT_FALSE(pages->Find("PanelFight")->ActiveSelf());
}

TEST_F(BuildingsPanelTest, TheBankShowsWhatItPaysNowAndNextAndStopsAtItsHighestLevel) {
    struct Case {
        int level;
        const char *levelText, *desc, *nextDesc, *price;
        bool atMax;
    };
    // At level n the bank pays n coins every 10 s and announces n + 1. Level 0 is not built yet
    // and has just the announcement; level 10 is the highest and has neither announcement nor
    // price.
    const Case cases[] = {
        {0, "", "", "每10秒获得1枚金币", "<sprite=0>300", false},
        {3, "Lv.3", "每10秒获得3枚金币", "每10秒获得4枚金币", "<sprite=0>1920", false},
        {9, "Lv.9", "每10秒获得9枚金币", "每10秒获得10枚金币", "<sprite=0>24600", false},
        {10, "Lv.10", "每10秒获得10枚金币", "", "", true},
    };
    for (const Case& c : cases) {
        Record().bank_level = c.level;
        page->UpdateBank();
        EXPECT_EQ(page->bankLevelText->GetText(), c.levelText) << c.level;
        EXPECT_EQ(page->descText->GetText(), c.desc) << c.level;
        EXPECT_EQ(page->notBuiltObj->ActiveSelf(), c.level == 0) << c.level;
        EXPECT_EQ(page->nextLevelDescText->GetText(), c.nextDesc) << c.level;
        EXPECT_EQ(page->upgradeNumText->GetText(), c.price) << c.level;
        EXPECT_EQ(Shown(page->maxLevelEnableObjs), c.atMax) << c.level;
        // The two groups are opposites: one is visible at the highest level, the other below it.
        EXPECT_EQ(Shown(page->maxLevelDisableObjs), !c.atMax) << c.level;
        EXPECT_EQ(page->upgradeBankButton->interactable, !c.atMax) << c.level;
    }
}

TEST_F(BuildingsPanelTest, AnUpgradeIsPaidAndShownAndARefusalChangesNothing) {
    Record().bank_level = 0;
    // Enough for exactly one upgrade: 350 - 300 leaves 50, and the next level costs 600, so the
    // second press must be refused.
    Record().coins = 350;
    page->UpdateBank();
    page->upgradeBankButton->Press();
    game.Frames(2);
    EXPECT_EQ(Record().bank_level, 1);
    EXPECT_EQ(Record().coins, 50);
    EXPECT_EQ(page->bankLevelText->GetText(), "Lv.1");
    EXPECT_EQ(page->coinsText->GetText(), "50") << "the coins follow the record";
    EXPECT_EQ(page->upgradeNumText->GetText(), "<sprite=0>600");

    // Drops earlier tips, so the refusal must be the sole one in the list.
    tips.clear();
    page->upgradeBankButton->Press();
    game.Frames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足"});
    EXPECT_EQ(Record().bank_level, 1);
    EXPECT_EQ(page->bankLevelText->GetText(), "Lv.1");
}

TEST_F(BuildingsPanelTest, TheTreasureOpensTheLuckyPopupAndShowsALevelBoughtThere) {
    // The treasure upgrade costs 110, so 200 diamonds become the 90 checked at the end.
    Record().diamonds = 200;
    EXPECT_EQ(page->treasureLevelText->GetText(), "Lv.1");
    page->upgradeTreasureButton->Press();
    game.Frames(1);
    UILuckyPanel* lucky = Popup<UILuckyPanel>();
    ASSERT_NE(lucky, nullptr);
    // Bought in the popup, not on the page, so the page has to notice the new level and the
    // diamonds by itself.
    lucky->upgradeButtton->Press();
    game.Frames(2);
    EXPECT_EQ(Record().lucky_level, 2);
    EXPECT_EQ(page->treasureLevelText->GetText(), "Lv.2");
    EXPECT_EQ(page->diamondsText->GetText(), "90");
}

TEST_F(BuildingsPanelTest, AHiddenPageNoLongerFollowsTheCoins) {
    OpenScreen("settings");
    game.Seconds(1);
    // Fatal, because with the page still visible the comparison below would test the wrong thing.
    ASSERT_FALSE(page->GetNode()->ActiveInHierarchy());
    // Kept as a copy, so the later text is compared with the old one and not with itself.
    const std::string shown = page->coinsText->GetText();
    Data().AddCoins(500, false).Forget();
    game.Frames(1);
    EXPECT_EQ(page->coinsText->GetText(), shown);
}

}  // namespace
}  // namespace tarnel
