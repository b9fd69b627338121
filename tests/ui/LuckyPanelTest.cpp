/*
 * Checks the panel that sells lucky levels: the odds and price it shows, and what a purchase does
 * to the record. Open writes the level into the record and then sends the window message, and the
 * tests read the popup or press its upgrade button. The price is paid from `diamonds`, which the
 * panel's tips call lucky stars. At level 30 the panel has nothing more to sell.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UILuckyPanel.h"

namespace tarnel {
namespace {

class LuckyPanelTest : public testing::RunFixture {
  protected:
    // The level has to be in the record before the message goes out, because the panel fills its
    // texts from the record as it opens.
    UILuckyPanel* Open(int luckyLevel) {
        Record().lucky_level = luckyLevel;
        UIEventDefine::LuckyWindow::SendEventMessage();
        game.Frames(1);
        return Popup<UILuckyPanel>();
    }
    static std::vector<std::string> Texts(const std::array<engine::Text*, 6>& texts) {
        std::vector<std::string> shown;
        for (engine::Text* text : texts) shown.push_back(text->GetText());
        return shown;
    }
};

TEST_F(LuckyPanelTest, ShowsTheOddsOfBothLevelsAndThePriceUntilTheLastLevel) {
    using Texts6 = std::vector<std::string>;
    struct Case {
        int level;
        const char *current, *next, *price;
        Texts6 now, then;
        bool canBuy;
    };
    // The `then` odds of one level are the `now` odds of the next, as rows 29 and 30 show. The
    // odds of a level add up to 100%: for level 8, 57 + 28.54 + 14.45 + 0.01.
    const Case cases[] = {
        {1, "当前等级:1", "下一等级:2", "110", Texts6{"100%", "0%", "0%", "0%", "0%", "0%"},
         Texts6{"93%", "7%", "0%", "0%", "0%", "0%"}, true},
        // The table's float weights show as written, not as their double digits.
        {8, "当前等级:8", "下一等级:9", "530",
         Texts6{"57%", "28.54%", "14.45%", "0.01%", "0%", "0%"},
         Texts6{"52%", "31.5%", "16.45%", "0.05%", "0%", "0%"}, true},
        {29, "当前等级:29", "下一等级:30", "2720",
         Texts6{"1%", "27%", "43.34%", "26%", "2.28%", "0.38%"},
         Texts6{"0.5%", "26%", "40%", "30%", "3%", "0.5%"}, true},
        {30, "当前等级:30", "已满级", "?????", Texts6{"0.5%", "26%", "40%", "30%", "3%", "0.5%"},
         Texts6{"", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        UILuckyPanel* panel = Open(c.level);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->currentLevelText->GetText(), c.current);
        EXPECT_EQ(panel->nextLevelText->GetText(), c.next);
        EXPECT_EQ(panel->upgradeNeedCoinsText->GetText(), c.price);
        EXPECT_EQ(Texts(panel->currentLevelPercentTexts), c.now) << c.level;
        EXPECT_EQ(Texts(panel->nextLevelPercentTexts), c.then) << c.level;
        EXPECT_EQ(panel->upgradeButtton->interactable, c.canBuy) << c.level;
        // Closed before the next row, so that each level is shown by a fresh opening; the half
        // second lets the closing finish.
        panel->closeButton->Press();
        game.Seconds(0.5);
        EXPECT_EQ(Popup<UILuckyPanel>(), nullptr) << "closed and back in its pool";
    }
}

TEST_F(LuckyPanelTest, BuyingALevelSpendsLuckyStarsAndARefusalLeavesThePanelAsItWas) {
    // Enough for one level only: 120 less the price of 110 leaves 10, which is short of the 170
    // asked for the next.
    Record().diamonds = 120;
    UILuckyPanel* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    panel->upgradeButtton->Press();
    game.Frames(2);
    EXPECT_EQ(Record().lucky_level, 2);
    EXPECT_EQ(Record().diamonds, 10);
    EXPECT_EQ(panel->currentLevelText->GetText(), "当前等级:2");
    EXPECT_EQ(panel->currentCoinsText->GetText(), "10");
    EXPECT_EQ(panel->upgradeNeedCoinsText->GetText(), "170");

    panel->upgradeButtton->Press();
    game.Frames(2);
    // The refused press changes neither the level nor the panel; its only trace is the second tip.
    EXPECT_EQ(Record().lucky_level, 2);
    EXPECT_EQ(panel->currentLevelText->GetText(), "当前等级:2");
    EXPECT_EQ(tips, (std::vector<std::string>{"升级成功", "幸运星不足"}));
}

TEST_F(LuckyPanelTest, AtTheLastLevelEvenADirectRequestBuysNothingMore) {
    Record().diamonds = 100000;
    UILuckyPanel* panel = Open(29);
    ASSERT_NE(panel, nullptr);
    // All three requests are made before a frame runs. The first reaches level 30, and the direct
    // call goes past the button, so the limit must hold in the action itself. One price is taken:
    // 100000 - 2720 = 97280.
    panel->upgradeButtton->Press();
    panel->upgradeButtton->Press();
    panel->OnUpgradeAction().Forget();
    game.Frames(3);
    EXPECT_EQ(Record().lucky_level, 30);
    EXPECT_EQ(Record().diamonds, 100000 - 2720);
    EXPECT_EQ(panel->nextLevelText->GetText(), "已满级");
    EXPECT_EQ(tips.back(), "已满级");
}

}  // namespace
}  // namespace tarnel
