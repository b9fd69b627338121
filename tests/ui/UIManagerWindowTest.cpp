/*
 * Sends popup messages to the root window and checks how tips and confirmations are shown, stacked
 * and handed back to their pools. Tips wait in a queue and come out one at a time with a gap
 * between them; confirmations open at once and each keeps its own answer callback. The main
 * fixture makes sure the root window is ready first, because a tip sent earlier is lost, which a
 * separate fixture without that step shows. `Shown` lists the visible popups from bottom to top,
 * and the tests rely on that order.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/UIEventDefine.h"
#include "ui/LootPanelPrefabs.h"
#include "ui/UIConfirm.h"
#include "ui/UILuckyPanel.h"
#include "ui/UIStrengthenEquipment.h"
#include "ui/UITips.h"
#include "ui/UIUpgradeInventory.h"

namespace tarnel {
namespace {

using Tips = UIEventDefine::ShowTips;
using Confirm = UIEventDefine::Confirm;

class UIManagerWindowTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(OpenRoot(), nullptr);
        ASSERT_TRUE(root->IsReady());
    }

    // Runs frames until `count` tips have appeared (or `seconds` passed) and
    // returns the game time, from the call, at which each was first on screen.
    std::vector<double> TipArrivals(size_t count, double seconds) {
        std::vector<double> arrivals;
        // The harness runs 60 frames a second, so dividing the frame number by 60 gives seconds.
        for (int frame = 1; frame <= seconds * 60 && arrivals.size() < count; ++frame) {
            game.Frames(1);
            // A tip stays on screen for many frames; insert reports true the first time its text
            // is met, so it is counted once.
            for (UITips* tip : Shown<UITips>())
                if (seen.insert(tip->text->GetText()).second) arrivals.push_back(frame / 60.0);
        }
        return arrivals;
    }

    // Texts already met, kept across calls of TipArrivals, so a second call skips older tips that
    // are still visible. It needs a different text for each tip.
    std::set<std::string> seen;

    // Returns null when no button has that name; the tests use the result directly, so the name
    // has to be one the dialog has.
    static engine::Button* ButtonOf(UIConfirm* confirm, const std::string& name) {
        for (engine::Button* button : confirm->buttons)
            if (button->GetNode()->Name() == name) return button;
        return nullptr;
    }
};

TEST_F(UIManagerWindowTest, ABacklogOfTipsDrainsFasterAndALateTipWaitsOnlyForTheRunningGap) {
    for (int i = 1; i <= 4; ++i) Tips::SendEventMessage("tip " + std::to_string(i));
    std::vector<double> arrivals = TipArrivals(4, 3);
    ASSERT_EQ(arrivals.size(), 4u);
    // The timer may run up to a frame below zero, and the frame that finds it
    // spent is the frame that shows the next tip.
    const double frame = 1 / 60.0;
    // The fewer tips still wait, the longer the gap: 0.5 s with three left, 0.6 s with two, 0.75 s
    // with one.
    const double gaps[] = {0.5, 0.6, 0.75};
    for (size_t i = 0; i < 3; ++i) {
        const double gap = arrivals[i + 1] - arrivals[i];
        // For the 0.5 s gap this allows 0.492 to 0.542 s.
        EXPECT_GE(gap, gaps[i] - frame / 2) << "before tip " << i + 2;
        EXPECT_LE(gap, gaps[i] + 2.5 * frame) << "before tip " << i + 2;
    }

    // The fourth tip left the queue empty and started a 1 s gap; a tip sent
    // 0.4 s later comes out when that gap ends.
    game.Seconds(0.4);
    Tips::SendEventMessage("tip 5");
    std::vector<double> late = TipArrivals(1, 2);
    ASSERT_EQ(late.size(), 1u);
    // Of the 1 s gap 0.4 s had passed, so 0.6 s are left; a gap restarted by the new tip would
    // give about 1 s.
    EXPECT_GE(late[0], 0.6 - frame / 2);
    EXPECT_LE(late[0], 0.6 + 2.5 * frame);
}

TEST_F(UIManagerWindowTest, ATipPopsRisesAndGoesBackToItsPoolTheNewerOnTop) {
    Tips::SendEventMessage("tip old");
    game.Frames(1);
    ASSERT_EQ(Shown<UITips>().size(), 1u);
    UITips* first = Shown<UITips>()[0];
    EXPECT_EQ(first->text->GetText(), "tip old");
    EXPECT_FLOAT_EQ(first->GetNode()->LocalPosition().y, 300);

    // A lone tip holds the next one back for a second.
    game.Seconds(1.1);
    Tips::SendEventMessage("tip new");
    game.Frames(1);
    std::vector<UITips*> shown = Shown<UITips>();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->text->GetText(), "tip new");
    EXPECT_GT(shown[0]->GetNode()->LocalPosition().y, 300);

    // The old tip is now over 2.3 s old and gone, while the new one is 1.2 s old and still up;
    // after 1 s more it is gone too.
    game.Seconds(1.2);
    shown = Shown<UITips>();
    ASSERT_EQ(shown.size(), 1u) << "the older tip is back in its pool";
    EXPECT_EQ(shown[0]->text->GetText(), "tip new");
    game.Seconds(1.0);
    EXPECT_TRUE(Shown<UITips>().empty());
    // A reused tip starts opaque again from the bottom of its rise.
    Tips::SendEventMessage("tip again");
    game.Frames(1);
    ASSERT_EQ(Shown<UITips>().size(), 1u);
    UITips* reused = Shown<UITips>()[0];
    EXPECT_EQ(reused->text->GetText(), "tip again");
    EXPECT_FLOAT_EQ(reused->text->GetNode()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(reused->GetNode()->LocalPosition().y, 300);
}

class UIManagerWindowStartTest : public testing::UiFixture {};

TEST_F(UIManagerWindowStartTest, ATipSentBeforeTheRootWindowIsReadyIsNeverShown) {
    engine::WindowManager::Get().OpenWindowAsync<UIManagerWindow>("UIManager").Forget();
    // The window is built in a later frame; nothing listens yet.
    Tips::SendEventMessage("too early");
    ASSERT_NE(OpenRoot(), nullptr);
    ASSERT_TRUE(root->IsReady());
    // Long enough for a tip that had been queued to come out.
    game.Seconds(1);
    EXPECT_TRUE(Shown<UITips>().empty());
}

TEST_F(UIManagerWindowTest, TwoConfirmationsOpenTogetherTheLaterOnTopAndEachAnswersOnItsOwn) {
    std::vector<std::string> first, second;
    Confirm::SendEventMessage(
        "first?", [&](const std::string& name) { first.push_back(name); }, 2);
    Confirm::SendEventMessage(
        "second?", [&](const std::string& name) { second.push_back(name); }, 2);
    std::vector<UIConfirm*> shown = Shown<UIConfirm>();
    ASSERT_EQ(shown.size(), 2u) << "both are shown in the call that sent them";
    EXPECT_EQ(shown[0]->text->GetText(), "first?");
    EXPECT_EQ(shown[1]->text->GetText(), "second?");
    game.Seconds(0.5);

    ButtonOf(shown[1], "GreenButton")->Press();
    // This press comes in the same frame as the first, before the closing animation has run.
    ButtonOf(shown[1], "GreenButton")->Press();
    EXPECT_THAT(second, ::testing::ElementsAre("GreenButton")) << "a double press answers once";
    EXPECT_TRUE(first.empty());
    game.Seconds(0.5);
    ASSERT_EQ(Shown<UIConfirm>().size(), 1u);
    // The pointer check proves that the older dialog, not the answered one, is left.
    EXPECT_EQ(Shown<UIConfirm>()[0], shown[0]);

    ButtonOf(shown[0], "CancelButton")->Press();
    EXPECT_THAT(first, ::testing::ElementsAre("CancelButton"));
    game.Seconds(0.5);
    EXPECT_TRUE(Shown<UIConfirm>().empty());
}

TEST_F(UIManagerWindowTest, AReusedConfirmationShowsOnlyItsFirstButtonsWithoutTheOldListeners) {
    std::vector<std::string> answers;
    Confirm::SendEventMessage(
        "two", [&](const std::string& name) { answers.push_back("old " + name); }, 2);
    UIConfirm* used = Shown<UIConfirm>().at(0);
    game.Seconds(0.5);
    ButtonOf(used, "GreenButton")->Press();
    game.Seconds(0.5);
    ASSERT_TRUE(Shown<UIConfirm>().empty());

    Confirm::SendEventMessage(
        "one", [&](const std::string& name) { answers.push_back("new " + name); }, 1);
    ASSERT_EQ(Shown<UIConfirm>().size(), 1u);
    UIConfirm* reused = Shown<UIConfirm>()[0];
    // The pool hands back the same object, so whatever the first use left behind would show here.
    EXPECT_EQ(reused, used);
    EXPECT_EQ(reused->text->GetText(), "one");
    EXPECT_TRUE(ButtonOf(reused, "GreenButton")->GetNode()->ActiveSelf());
    EXPECT_FALSE(ButtonOf(reused, "CancelButton")->GetNode()->ActiveSelf());
    game.Seconds(0.5);
    ButtonOf(reused, "GreenButton")->Press();
    // A listener left from the first use would add a second "old GreenButton".
    EXPECT_THAT(answers, ::testing::ElementsAre("old GreenButton", "new GreenButton"));
}

TEST_F(UIManagerWindowTest, TheButtonCountDecidesWhichButtonsShowAndAnyShownButtonCloses) {
    struct Case {
        int showButtonCount;
        std::vector<bool> shown;
    };
    // There are two buttons, so a count of 5 shows both; the count of 0 comes first and its dialog
    // stays open under the others.
    for (const Case& c : {Case{0, {false, false}}, Case{1, {true, false}}, Case{5, {true, true}}}) {
        Confirm::SendEventMessage("count", nullptr, c.showButtonCount);
        UIConfirm* confirm = Shown<UIConfirm>().back();
        std::vector<bool> shown;
        for (engine::Button* button : confirm->buttons)
            shown.push_back(button->GetNode()->ActiveSelf());
        EXPECT_EQ(shown, c.shown) << "showButtonCount " << c.showButtonCount;
        game.Seconds(0.5);
        if (c.showButtonCount == 0) continue;
        // Without an answer callback the dialog still closes.
        confirm->buttons[0]->Press();
        game.Seconds(0.5);
        // The object can still be read after closing, because it goes back to its pool, inactive.
        EXPECT_FALSE(confirm->GetNode()->ActiveSelf());
    }
    EXPECT_EQ(Shown<UIConfirm>().size(), 1u) << "a dialog without buttons stays";
}

TEST_F(UIManagerWindowTest, EveryPopupMessageReachesItsHandlerAndAMissingPanelShowsNothing) {
    // Each opens its popup even without a record; UpgradeInventory has no pool
    // made at start, so its first spawn makes one.
    const std::vector<std::function<void()>> sends{
        [] { UIEventDefine::ChooseItem::SendEventMessage({}); },
        [] { UIEventDefine::PremiumTreasure::SendEventMessage({}); },
        [] { UIEventDefine::LuckyWindow::SendEventMessage(); },
        [] { UIEventDefine::StrengthEquipment::SendEventMessage(nullptr); },
        [] { UIEventDefine::UpgradeInventory::SendEventMessage(); },
    };
    // Counted before the first send; a popup shown for the first time adds one child to the root
    // window.
    size_t children = root->GetNode()->ChildCount();

    // A location whose prefab cannot be built: an error line and nothing shown.
    auto& prefabs = engine::PrefabRegistry::Get();
    // Replaces the real builder with one that yields null, which makes the spawn fail.
    prefabs.RegisterPrefab(UIManagerWindow::ChooseItemLocation,
                           [] { return std::unique_ptr<engine::Node>(); });
    sends[0]();
    game.Frames(1);
    EXPECT_TRUE(game.Logged("could not show the popup ChooseItem"));
    EXPECT_EQ(root->GetNode()->ChildCount(), children);
    // The registry is shared, and the loop below sends ChooseItem again, so the real builder goes
    // back in first.
    prefabs.RegisterPrefab(UIManagerWindow::ChooseItemLocation, BuildChooseItem);

    for (size_t i = 0; i < sends.size(); ++i) {
        sends[i]();
        game.Frames(1);
        // Counts up with the loop: each message is of another kind and adds one new node, with
        // none reused.
        EXPECT_EQ(root->GetNode()->ChildCount(), ++children) << "message " << i;
    }
    EXPECT_EQ(Shown<UILuckyPanel>().size(), 1u);
    EXPECT_EQ(Shown<UIStrengthenEquipment>().size(), 1u);
    EXPECT_EQ(Shown<UIUpgradeInventory>().size(), 1u);
}

}  // namespace
}  // namespace tarnel
