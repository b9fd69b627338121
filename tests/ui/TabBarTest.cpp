/*
 * Runs a tab bar over three pages, each 1080 wide, and follows their horizontal positions through
 * the slides. A page rests at x 0, enters from the side its index lies on and pushes the old page
 * out on the other side; while it slides, its blocker is active. The bar is built in `SetUp` and
 * starts with the first frame, so a test can still add tab buttons before that. Selections are
 * made directly on the bar, except in the last test, where a toggle makes them.
 */
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/SlideScreenTransition.h"
#include "ui/TabBar.h"
#include "ui/TabBarWindow.h"
#include "ui/TabToggle.h"

namespace tarnel {
namespace {

constexpr float kWidth = 1080;

// A bar with three sliding pages and no tab buttons.
class TabBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node* root = engine::SceneManager::Get().Active().CreateRoot("Tabs");
        bar = root->AddComponent<TabBar>();
        for (int i = 0; i < 3; ++i) {
            engine::Node* page = root->CreateChild("Page" + std::to_string(i));
            page->SetSize({kWidth, 1920});
            auto* transition = page->AddComponent<SlideScreenTransition>();
            transition->targetTransform = page;
            transition->inputBlocker = page->CreateChild("Blocker");
            // Inactive at rest; the slide itself has to switch it on and off again.
            transition->inputBlocker->SetActive(false);
            auto* window = page->AddComponent<TabBarWindow>();
            window->transition = transition;
            // The order of this list gives the tab indexes that decide the slide direction.
            bar->windows.push_back(window);
        }
    }
    engine::Node* Page(int i) const { return bar->windows[static_cast<size_t>(i)]->GetNode(); }
    float X(int i) const { return Page(i)->LocalPosition().x; }
    bool Sliding(int i) const {
        return bar->windows[static_cast<size_t>(i)]->transition->IsSliding();
    }

    testing::GameHarness game;
    TabBar* bar = nullptr;
};

TEST_F(TabBarTest, AtStartOnlyTheFirstPageShowsAndSlidesInFromTheRight) {
    game.Frames(1);
    EXPECT_TRUE(bar->UpdatesNothing()) << "started for good, the bar leaves the frame";
    EXPECT_TRUE(Page(0)->ActiveSelf());
    EXPECT_FALSE(Page(1)->ActiveSelf());
    EXPECT_FALSE(Page(2)->ActiveSelf());
    // One frame into the slide the page has barely moved: it is still beyond 972 of 1080.
    EXPECT_GT(X(0), kWidth * 0.9f);
    EXPECT_TRUE(Page(0)->Find("Blocker")->ActiveSelf()) << "no clicks while sliding";
    game.Seconds(0.15);
    // Half way in time is half way in distance: about 540, give or take 108. With the 0.2 s below,
    // the slide is over.
    EXPECT_NEAR(X(0), kWidth / 2, kWidth * 0.1f) << "the slide is linear";
    game.Seconds(0.2);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FALSE(Page(0)->Find("Blocker")->ActiveSelf());
    EXPECT_EQ(bar->currentWindow, bar->windows[0]);
}

TEST_F(TabBarTest, ATabFurtherRightSendsTheOldPageLeftAndLeftMirrorsIt) {
    // Lets the opening slide end; a page that is still sliding would ignore the selection.
    game.Seconds(0.4);
    bar->OnSelectionChanged(2);
    game.Frames(1);
    EXPECT_LT(X(0), 0) << "the old page leaves to the left";
    EXPECT_GT(X(2), 0) << "the new page enters from the right";
    game.Seconds(0.4);
    EXPECT_FALSE(Page(0)->ActiveSelf()) << "a page that slid out is hidden";
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_EQ(bar->currentIndex, 2);

    bar->OnSelectionChanged(1);
    game.Frames(1);
    EXPECT_GT(X(2), 0);
    EXPECT_LT(X(1), 0);
    game.Seconds(0.4);
    EXPECT_FALSE(Page(2)->ActiveSelf());
    EXPECT_TRUE(Page(1)->ActiveSelf());
    EXPECT_FLOAT_EQ(X(1), 0);
}

TEST_F(TabBarTest, TheCurrentTabDoesNothingAndASlidingPageIgnoresANewSlide) {
    game.Seconds(0.4);
    bar->OnSelectionChanged(0);
    game.Frames(1);
    EXPECT_FALSE(Sliding(0));
    EXPECT_FLOAT_EQ(X(0), 0);

    bar->OnSelectionChanged(1);
    game.Frames(3);
    // Back to page 0 while both pages still slide: both requests are ignored,
    // so page 0 ends its slide out and page 1 its slide in.
    bar->OnSelectionChanged(0);
    game.Seconds(0.4);
    // The index follows the last request, even though the slides it asked for were ignored.
    EXPECT_EQ(bar->currentIndex, 0);
    EXPECT_FALSE(Page(0)->ActiveSelf());
    EXPECT_TRUE(Page(1)->ActiveSelf());
    EXPECT_FLOAT_EQ(X(1), 0);
}

TEST_F(TabBarTest, FramesSkippedHeadlessStillMoveASlidingPageEveryFrame) {
    game.SetDrawing(false);
    game.Seconds(0.4);
    bar->OnSelectionChanged(2);
    game.Wake();
    int skipped = 0;
    float last = X(2);
    while (X(2) > 0 && skipped < 60) {
        // A false result from Advance marks a frame that was skipped; the page must move in those
        // too, so the next check is strict.
        skipped += !game.Advance();
        ASSERT_LT(X(2), last);
        last = X(2);
    }
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_GT(skipped, 10) << "a slide alone needs no full frame";
    // The page has arrived, but hiding the old page and lifting the blocker may take a further
    // frame.
    for (int i = 0; i < 3; ++i) game.Advance();
    EXPECT_FALSE(Page(0)->ActiveSelf()) << "its last frame still hides the page that slid out";
    EXPECT_FALSE(Page(2)->Find("Blocker")->ActiveSelf());
}

TEST_F(TabBarTest, PressingATabGreysTheOthersAndSlidesToItsPage) {
    engine::Node* tabs = engine::SceneManager::Get().Active().CreateRoot("Buttons");
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        engine::Node* node = tabs->CreateChild("Tab" + std::to_string(i));
        // Added before TabToggle, whose `toggle` is used below without being set here.
        node->AddComponent<engine::Toggle>();
        auto* tab = node->AddComponent<TabToggle>();
        tab->image = node->CreateChild("Icon")->AddComponent<engine::Image>();
        tab->toggle->SetGroup(group);
        bar->tabToggles.push_back(tab);
    }
    game.Seconds(0.4);
    bar->tabToggles[2]->toggle->SetIsOn(true);
    // The selection runs inside SetIsOn; no frame has passed yet.
    EXPECT_EQ(bar->currentIndex, 2);
    EXPECT_FALSE(bar->tabToggles[0]->toggle->IsOn());
    EXPECT_EQ(bar->tabToggles[0]->image->GetNode()->GetColor(),
              bar->tabToggles[0]->imageGreyMaterial);
    EXPECT_EQ(bar->tabToggles[2]->image->GetNode()->GetColor(), engine::Color::White());
    game.Seconds(0.4);
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_GT(bar->tabToggles[2]->image->GetNode()->LocalScale().x, 1.1f)
        << "the selected icon grows";
}

}  // namespace
}  // namespace tarnel
