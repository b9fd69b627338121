/*
 * Checks who receives a key while the board's screen is up: another tab page, a window above the
 * board, or the board itself. Keys go in through the shared Input object and game time is then
 * run, so that the screens can react before a test looks at them.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/input/Input.h"
#include "engine/services/WindowManager.h"
#include "ui/TabBar.h"
#include "ui/UIItemInfo.h"

namespace tarnel {
namespace {

using engine::Key;

class KeysOverTheBoardTest : public testing::RunFixture {
  protected:
    // Input is reached through a global accessor, so a pressed key or a quit request would
    // otherwise carry over into the next test.
    void TearDown() override { engine::Input::Get().Reset(); }
    void Press(Key key) {
        engine::Input::Get().PressKey(key);
        game.Seconds(1);
    }
    TabBar* Bar() { return CombatWindow()->GetNode()->GetComponentInChildren<TabBar>(); }
};

TEST_F(KeysOverTheBoardTest, EscapeFromAnotherTabPageGoesBackToTheBoardsPage) {
    for (const char* page : {"settings", "inventory", "buildings"}) {
        OpenScreen(page);
        game.Seconds(1);
        // Index 0 is the board's page. Without this check Escape could seem to work on a tab that
        // never changed.
        ASSERT_NE(Bar()->currentIndex, 0) << page;
        Press(Key::Escape);
        EXPECT_EQ(Bar()->currentIndex, 0) << page;
        EXPECT_FALSE(engine::Input::Get().QuitRequested()) << page;
    }
}

TEST_F(KeysOverTheBoardTest, EscapeClosesTheItemWindowAboveTheBoard) {
    OpenScreen("iteminfo");
    game.Seconds(1);
    ASSERT_TRUE(engine::WindowManager::Get().IsOpen<UIItemInfo>());
    Press(Key::Escape);
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UIItemInfo>());
    EXPECT_FALSE(engine::Input::Get().QuitRequested());
}

TEST_F(KeysOverTheBoardTest, TheBoardTakesNoMoveWhileTheQuitQuestionIsOpen) {
    // Whatever the card to the right holds, a turn taken keeps the board busy a while.
    auto turnStarts = [this] {
        engine::Input::Get().PressKey(Key::Right);
        // Two frames are enough to see a turn begin; the second that follows lets it finish, so
        // the next call starts from a board at rest.
        game.Frames(2);
        const bool busy = MapManager::Shown()->IsBusy();
        game.Seconds(1);
        return busy;
    };
    Press(Key::Escape);
    EXPECT_FALSE(turnStarts());
    Press(Key::Escape);  // "keep playing"
    // The same key must work again once the question is closed, which shows that the question had
    // blocked it.
    EXPECT_TRUE(turnStarts());
}

}  // namespace
}  // namespace tarnel
