/*
 * Tests when the board takes a move and when something in front of it, or a full inventory, holds
 * the hero back. The main probe is StepTaken(), which presses a direction key and judges by the
 * energy spent whether the hero moved. Covers are opened through UI events or tab changes and
 * closed again, with a step tried in both situations. The other tests answer a descent question
 * too late, and fill the inventory to see which way out the player is offered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RunFixture.h"
#include "board/BoardItems.h"
#include "board/Card.h"
#include "combat/CombatManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "player/ItemUserData.h"
#include "services/AdManager.h"
#include "ui/TabPages.h"
#include "ui/UIConfirm.h"
#include "ui/UIItemInfo.h"
#include "ui/UIMonoWindow.h"
#include "ui/UIUpgradeInventory.h"

namespace tarnel {
namespace {

class BoardCoverTest : public testing::RunFixture {
  protected:
    // Presses the key toward a neighbour of the hero, made an empty card so
    // the turn is a plain step. True when the step was taken (it costs energy).
    bool StepTaken() {
        // A busy board could swallow the key press, so the energy is read and the key pressed only
        // after this wait.
        WaitForIdleBoard();
        const int before = Energy().CurrentEnergy();
        const engine::Vec2 at = TheHero().card->MapPosition;
        const std::pair<engine::Key, engine::Vec2> ways[] = {{engine::Key::Up, {0, 1}},
                                                             {engine::Key::Down, {0, -1}},
                                                             {engine::Key::Left, {-1, 0}},
                                                             {engine::Key::Right, {1, 0}}};
        // Tries up, down, left and right in that order and uses the first neighbour that has a
        // card, so it also works with the hero at an edge.
        for (auto [key, step] : ways)
            if (Card* target = MapManager::Shown()->GetCardAtPoint(at + step)) {
                // Emptied first, so that the turn is no fight or pickup with effects of its own.
                target->ResetCard();
                engine::Input::Get().PressKey(key);
                break;
            }
        game.Frames(2);
        return Energy().CurrentEnergy() < before;
    }
    void WaitForIdleBoard() {
        // At most 600 frames, so a board that never comes to rest lets the test go on and fail
        // instead of hanging it.
        for (int i = 0; i < 600 && MapManager::Shown()->IsBusy(); ++i) game.Frames(1);
    }
    // The popup on top, closed the way its buttons close it.
    void ClosePopup() {
        // Does nothing when no popup is open, so callers need not check; the half second lets the
        // fade finish.
        if (auto* popup = Popup<UIMonoWindow>()) popup->FadeHide();
        game.Seconds(0.5);
    }
    // Finds a button by its node's name and returns null when none matches.
    static engine::Button* ButtonOf(UIConfirm* confirm, const std::string& name) {
        for (engine::Button* button : confirm->buttons)
            if (button->GetNode()->Name() == name) return button;
        return nullptr;
    }
    // Unequipped pieces until the inventory holds `count` of them.
    void FillInventory(int count) {
        // Cleared first, so the inventory ends with exactly `count` pieces whatever was in it.
        Record().inventory_items.clear();
        for (int i = 0; i < count; ++i)
            Record().inventory_items.push_back(Data().CreateNewItem(1001));
    }
};

TEST_F(BoardCoverTest, NoKeyMovesTheHeroWhileAPopupOrAnotherPageCoversTheBoard) {
    struct Cover {
        const char* name;
        std::function<void()> open, close;
    };
    const auto closePopup = [this] { ClosePopup(); };
    const Cover covers[] = {
        {"descend question",
         [] { UIEventDefine::Confirm::SendEventMessage("是否进入下一层", {}, 2); }, closePopup},
        {"energy popup", [] { UIEventDefine::ShowEnergyPanel::SendEventMessage(); }, closePopup},
        {"lucky popup", [] { UIEventDefine::LuckyWindow::SendEventMessage(); }, closePopup},
        {"capacity popup", [] { UIEventDefine::UpgradeInventory::SendEventMessage(); }, closePopup},
        {"item window",
         [this] {
             // The window needs a piece to show, and the inventory is kept far from full so that
             // it cannot be what stops the step.
             FillInventory(1);
             UIEventDefine::ShowItemInfo::SendEventMessage(Record().inventory_items.front());
         },
         [this] {
             engine::WindowManager::Get().CloseWindow<UIItemInfo>();
             game.Frames(1);
         }},
        {"buildings page", [] { ui::ShowTabPage("PanelBuildings").Forget(); },
         [this] {
             ui::ShowTabPage("PanelFight").Forget();
             game.Seconds(1);
         }},
    };
    game.Seconds(1);
    for (const Cover& cover : covers) {
        cover.open();
        game.Seconds(1);
        EXPECT_FALSE(StepTaken()) << cover.name;
        cover.close();
        // The step after closing shows that the cover was the reason for the refusal and that it
        // left nothing behind to block the board.
        EXPECT_TRUE(StepTaken()) << "after the " << cover.name;
    }
    // A tip only tells: the board goes on under it.
    UIEventDefine::ShowTips::SendEventMessage("获得5金币");
    // Short enough for the tip to be still on screen when the key is pressed.
    game.Seconds(0.1);
    EXPECT_TRUE(StepTaken()) << "under a tip";
}

TEST_F(BoardCoverTest, ADescentAnsweredAfterDeathOrOnAnotherBoardMovesNothing) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"the hero died", [this] { TheHero().SetHealth(0); }},
        {"the board was replaced",
         [this] {
             SceneEventDefine::ChangeToGameScene::SendEventMessage();
             for (int i = 0; i < 300 && !Ready(); ++i) game.Frames(1);
         }},
    };
    for (const Case& c : cases) {
        const int32_t layer = Record().enemy_level;
        auto mine = std::make_shared<Item>();
        mine->Init(ItemRarity::Common, 1, 0, "矿洞", "Mine", "", nullptr);
        // Using the mine brings up the descent question; the task stays open until the question is
        // answered.
        BoardItems::ConsumeItem(*MapManager::Shown(), mine).Forget();
        game.Frames(2);
        UIConfirm* question = Popup<UIConfirm>();
        ASSERT_NE(question, nullptr) << c.name;
        c.meanwhile();
        // Read after `meanwhile` has run, so a scene change made by the case itself is not blamed
        // on the answer.
        const int changes = sceneChanges;
        // The player agrees to descend, but the hero or board that the question was about is gone:
        // neither the layer nor the scene may change.
        ButtonOf(question, "GreenButton")->Press();
        game.Frames(3);
        EXPECT_EQ(Record().enemy_level, layer) << c.name;
        EXPECT_EQ(sceneChanges, changes) << c.name;
        game.Seconds(0.5);
    }
}

TEST_F(BoardCoverTest, AFullInventoryOffersMorePlacesOrElsePointsToTheInventoryPage) {
    struct Case {
        int size;
        bool offered;
    };
    // Both inventories are filled to their size. At 40 places the popup offers more; at 90 there
    // is no offer, and a second tip points to the inventory page.
    for (Case c : {Case{40, true}, Case{90, false}}) {
        Record().inventory_size = c.size;
        FillInventory(c.size);
        // Tips from the previous round would otherwise break the exact comparison below.
        tips.clear();
        EXPECT_FALSE(StepTaken()) << c.size;
        game.Frames(1);
        EXPECT_EQ(Popup<UIUpgradeInventory>() != nullptr, c.offered) << c.size;
        std::vector<std::string> expected{"背包空间不足"};
        if (!c.offered) expected.push_back(MapManager::InventoryFullWayOutTip);
        EXPECT_EQ(tips, expected) << c.size;
        // Closes the offer of the first round, which would cover the board in the second; without
        // a popup it has no effect.
        ClosePopup();
    }
}

TEST_F(BoardCoverTest, AFullInventoryGetsUnstuckThroughTheCapacityPopup) {
    // With ads ignored, the button gives its reward without a video.
    AdManager::Instance()->isIgnoreAd = true;
    Record().inventory_size = 40;
    FillInventory(40);
    EXPECT_FALSE(StepTaken());
    game.Frames(1);
    UIUpgradeInventory* offer = Popup<UIUpgradeInventory>();
    ASSERT_NE(offer, nullptr);
    offer->watchAdRewardButton->Press();
    game.Seconds(0.5);
    // One reward adds two places, 40 to 42, so the same 40 pieces no longer fill the inventory.
    EXPECT_EQ(Record().inventory_size, 42);
    EXPECT_EQ(Popup<UIUpgradeInventory>(), nullptr);
    EXPECT_TRUE(StepTaken()) << "room again, and nothing left over the board";
}

}  // namespace
}  // namespace tarnel
