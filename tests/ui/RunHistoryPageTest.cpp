/*
 * Checks the page that lists finished runs, newest first and split into pages. KeepRuns writes a
 * history to the data folder and starts the manager for it, OpenPage opens the window, and the
 * tests read its rows and pager. The last test reaches the page from the title screen and leaves
 * it by key.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/RunHistoryFile.h"
#include "player/RunStoryManager.h"
#include "ui/UIHomeWindow.h"
#include "ui/UIRunHistory.h"

namespace tarnel {
namespace {

class RunHistoryPageTest : public testing::UiFixture {
  protected:
    // KeepRuns creates this module in each test, so it is removed here and the next test can
    // create its own from another file.
    void TearDown() override { engine::ModuleRegistry::DestroyModule<RunStoryManager>(); }

    // The data folder keeps `count` finished runs, the newest (first) on layer `count`.
    void KeepRuns(int count) {
        RunHistory history;
        // Counts down so that the newest run is pushed first: two runs give layer 2 with 20
        // enemies, then layer 1 with 10. With a count of 0 an empty history is still written.
        for (int layer = count; layer >= 1; --layer) {
            RunStory run;
            run.firstLayer = 1;
            run.lastLayer = layer;
            run.enemiesDefeated = layer * 10;
            run.killingBlow = KillingBlow{"鼠怪", 97, false, false};
            history.runs.push_back(run);
        }
        // The file comes before the manager, so that the runs are already on disk when the manager
        // starts.
        RunHistoryFile(engine::DataFolder::Path() / RunHistoryFile::FileName).Write(history);
        engine::ModuleRegistry::CreateModule<RunStoryManager>();
    }
    UIRunHistory* OpenPage() {
        engine::WindowManager::Get().OpenWindowAsync<UIRunHistory>(UIRunHistory::Location).Forget();
        game.Frames(1);
        return engine::WindowManager::Get().GetWindow<UIRunHistory>();
    }
    // Rows not needed by a page remain in `rows` but are inactive, so the active ones are counted
    // and not the list's size.
    static int ShownRows(const UIRunHistory& page) {
        int shown = 0;
        for (const auto& row : page.rows) shown += row.node->ActiveSelf();
        return shown;
    }
    static std::string TextAt(engine::UIWindow* window, const char* path) {
        return window->GetNode()->Find(path)->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(RunHistoryPageTest, WithoutARunThePageSaysSoAndShowsNoRowsNorPager) {
    KeepRuns(0);
    UIRunHistory* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->emptyText->GetNode()->ActiveSelf());
    EXPECT_EQ(page->emptyText->GetText(), UIRunHistory::EmptyText);
    EXPECT_EQ(ShownRows(*page), 0);
    EXPECT_FALSE(page->pager->ActiveSelf());
}

TEST_F(RunHistoryPageTest, NineRunsTakeTwoPagesNewestFirst) {
    KeepRuns(9);
    UIRunHistory* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->emptyText->GetNode()->ActiveSelf());
    // The first page is full and the second holds the 2 left over, which makes a page 7 runs long.
    EXPECT_EQ(ShownRows(*page), UIRunHistory::RunsPerPage);
    EXPECT_EQ(page->rows[0].summary->GetText(), "第1层 → 第9层 · 击败90个敌人");
    EXPECT_EQ(page->rows[0].blow->GetText(), "死于鼠怪的一击，97点伤害");
    EXPECT_EQ(page->pageText->GetText(), "1 / 2");
    EXPECT_FALSE(page->previousButton->IsInteractable());

    page->nextButton->Press();
    EXPECT_EQ(ShownRows(*page), 2);
    // Row 1 of the second page is the oldest run. It began and ended on layer 1, so a single layer
    // is shown with no arrow.
    EXPECT_EQ(page->rows[1].summary->GetText(), "第1层 · 击败10个敌人");
    EXPECT_EQ(page->pageText->GetText(), "2 / 2");
    EXPECT_FALSE(page->nextButton->IsInteractable());
    page->previousButton->Press();
    // Page() counts from 0, while the pager's text counts from 1.
    EXPECT_EQ(page->Page(), 0);
}

TEST_F(RunHistoryPageTest, TheTitleScreenOpensItAndEscapeClosesIt) {
    OpenRoot();
    KeepRuns(1);
    engine::WindowManager::Get().OpenWindowAsync<UIHomeWindow>(UIHomeWindow::Location).Forget();
    game.Frames(1);
    auto* home = engine::WindowManager::Get().GetWindow<UIHomeWindow>();
    ASSERT_NE(home, nullptr);
    home->GetNode()->Find("Buttons/Runs")->GetComponent<engine::Button>()->Press();
    game.Frames(1);
    ASSERT_TRUE(engine::WindowManager::Get().IsOpen<UIRunHistory>());
    engine::Input::Get().PressKey(engine::Key::Escape);
    game.Frames(1);
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UIRunHistory>());
    // Escape must close only the page on top; the title screen below it stays open.
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UIHomeWindow>());
}

}  // namespace
}  // namespace tarnel
