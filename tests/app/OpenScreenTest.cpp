/*
 * Checks the --open option from its parsing to the screens it brings up. Most tests run a game
 * inside the test process, call OpenScreen, let some frames pass and then look for the result in
 * the scene tree or the window manager. Those frames matter, since each check looks at the state
 * after the screen has had time to appear. The last test starts the real binary instead and judges
 * it by its exit status and the picture it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "../GameHarness.h"
#include "../RunningGame.h"
#include "app/CommandLine.h"
#include "app/ScreenOpener.h"
#include "engine/core/DiskWriter.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Text.h"
#include "flow/GameEnter.h"
#include "player/GameDataManager.h"
#include "player/RunHistoryFile.h"
#include "ui/TabBar.h"
#include "ui/UIChooseItem.h"
#include "ui/UICombatWindow.h"
#include "ui/UIConfirm.h"
#include "ui/UIHomeWindow.h"
#include "ui/UIItemInfo.h"
#include "ui/UIManagerWindow.h"
#include "ui/UIPremiumTreasure.h"
#include "ui/UIRunHistory.h"
#include "ui/UIRunStoryPanel.h"
#include "ui/UITips.h"

namespace tarnel {
namespace {

// Feeds the parser a three-entry argument list as a shell would. The name is taken by value
// because argv holds writable char pointers, which a const string could not give.
std::optional<CommandLine> ParseOpen(std::string name, std::string& error) {
    std::string program = "tarnel", option = "--open";
    std::vector<char*> argv{program.data(), option.data(), name.data()};
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OpenOption, TakesOnlyTheNamedScreens) {
    std::string error;
    auto cl = ParseOpen("confirm", error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->open, "confirm");
    EXPECT_FALSE(ParseOpen("shop", error));
    // A refusal has to help the user along: the message must list the accepted names, with tips
    // directly before confirm.
    EXPECT_NE(error.find("tips, confirm"), std::string::npos) << error;
}

// Counts only direct children of the manager window's node that are active and carry a T, so a
// panel that is present but hidden adds nothing. The manager window must already be open, since
// its node is used unchecked.
template <typename T>
size_t ShownUnderRoot() {
    size_t n = 0;
    engine::Node* root = engine::WindowManager::Get().GetWindow<UIManagerWindow>()->GetNode();
    for (size_t i = 0; i < root->ChildCount(); ++i)
        n += root->Child(i)->ActiveSelf() && root->Child(i)->GetComponent<T>();
    return n;
}

TEST(OpenOption, OpensEachScreenTheWayTheGameDoes) {
    testing::GameHarness game;
    engine::ModuleRegistry::Initialize();
    GameEnter::StartGame();
    game.Seconds(1);
    OpenScreen("tips");
    OpenScreen("confirm");
    game.Frames(2);
    EXPECT_EQ(ShownUnderRoot<UITips>(), 1u);
    EXPECT_EQ(ShownUnderRoot<UIConfirm>(), 1u);
    // Home is a window of its own, so it is looked up in the window manager and not among the
    // panels under the root.
    OpenScreen("home");
    game.Seconds(1.5);
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UIHomeWindow>());
}

TEST(OpenOption, TheItemScreensOpenFilledForANewPlayer) {
    // As the program opens them: once the board takes input.
    testing::RunningGame run;
    testing::GameHarness& game = run.game;
    game.Seconds(0.5);
    OpenScreen("choose");
    OpenScreen("premium");
    game.Seconds(0.5);
    EXPECT_EQ(ShownUnderRoot<UIChooseItem>(), 1u);
    EXPECT_EQ(ShownUnderRoot<UIPremiumTreasure>(), 1u);
    OpenScreen("iteminfo");
    game.Seconds(0.5);
    auto* info = engine::WindowManager::Get().GetWindow<UIItemInfo>();
    ASSERT_NE(info, nullptr);
    // A window without user data would be open but have no item to show.
    ASSERT_NE(info->currentUserData, nullptr);
    EXPECT_FALSE(engine::ModuleRegistry::GetInstance<GameDataManager>()
                     ->GetNotEquipInventoryItems()
                     .empty());
    OpenScreen("inventory");
    game.Seconds(1);
    auto* tabs = engine::WindowManager::Get()
                     .GetWindow<UICombatWindow>()
                     ->GetNode()
                     ->GetComponentInChildren<TabBar>();
    // The inventory is a page of the combat window: opening it must leave that window's tab bar at
    // index 1.
    EXPECT_EQ(tabs->currentIndex, 1);
}

// A data folder with no finished run shows sample runs, and never saves them.
TEST(OpenOption, TheStoryScreensShowSampleRunsUntilARunIsKept) {
    testing::RunningGame run;
    run.game.Seconds(0.5);
    OpenScreen("runs");
    run.game.Seconds(0.5);
    auto* page = engine::WindowManager::Get().GetWindow<UIRunHistory>();
    ASSERT_NE(page, nullptr);
    // An active first row together with a hidden empty text means that the page lists runs.
    EXPECT_TRUE(page->rows.front().node->ActiveSelf());
    EXPECT_FALSE(page->emptyText->GetNode()->ActiveSelf());
    engine::WindowManager::Get().CloseWindow<UIRunHistory>();

    OpenScreen("death");
    run.game.Seconds(0.5);
    engine::Node* overView =
        engine::WindowManager::Get().GetWindow<UICombatWindow>()->GetNode()->Find("OverView");
    ASSERT_TRUE(overView->ActiveSelf());
    auto* story = overView->Find("Story")->GetComponent<UIRunStoryPanel>();
    EXPECT_TRUE(story->GetNode()->ActiveSelf());
    EXPECT_EQ(story->layersText->GetText(), "第4层 → 第9层");
    EXPECT_NE(story->blowText->GetText().find("暴击"), std::string::npos);
    // The save's result is dropped, so the frame and the wait for the disk writer give it time to
    // land before the history file is read.
    run.Data().SaveGameUserData(true).Forget();
    run.game.Frames(1);
    engine::DiskWriter::Get().Wait();
    const auto kept = RunHistoryFile(engine::DataFolder::Path() / RunHistoryFile::FileName).Load();
    EXPECT_TRUE(kept.runs.empty());
}

TEST(OpenOption, AHeadlessRunWithAScreenWritesItsScreenshotAndStops) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("tarnel-open-" + std::to_string(::getpid()));
    const auto png = folder / "confirm.png";
    std::filesystem::create_directories(folder);
    // No frame count is given, and std::system waits for the command, so the program has to stop
    // by itself once the picture is written.
    const std::string command = std::string(TARNEL_BINARY) + " --headless --data-dir " +
                                folder.string() + " --open confirm --screenshot " + png.string() +
                                " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The bound rules out an empty or nearly empty picture; file_size throws if there is none.
    EXPECT_GT(std::filesystem::file_size(png), 10000u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarnel
