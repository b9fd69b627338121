/*
 * Opens the loading, home and about windows through the window manager and checks what a player
 * sees and can press in them. `Open` starts an open, runs one frame and hands back the window, and
 * `ButtonAt` reaches a button by its node path below that window. The last test opens nothing
 * itself: it loads scenes and checks that the home window comes and goes with them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/services/AssetService.h"
#include "engine/services/EventBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/SceneEventDefine.h"
#include "ui/UIAboutWindow.h"
#include "ui/UIHomeWindow.h"
#include "ui/UILoadingWindow.h"

namespace tarnel {
namespace {

class SmallWindowsTest : public testing::UiFixture {
  protected:
    template <typename T>
    T* Open(const char* location) {
        // Forget drops the handle of the asynchronous open, so the frame below has to run before
        // the window is looked up; callers check the result for null.
        engine::WindowManager::Get().OpenWindowAsync<T>(location).Forget();
        game.Frames(1);
        return engine::WindowManager::Get().GetWindow<T>();
    }
    static engine::Button* ButtonAt(engine::UIWindow* window, const char* path) {
        return window->GetNode()->Find(path)->GetComponent<engine::Button>();
    }
};

TEST_F(SmallWindowsTest, TheLoadingDotsGrowToSixAndStartAgain) {
    auto* loading = Open<UILoadingWindow>("UILoading");
    ASSERT_NE(loading, nullptr);
    auto* info = loading->GetNode()->Find("info")->GetComponent<engine::Text>();
    const char* expected[] = {"Loading.",     "Loading..",     "Loading...", "Loading....",
                              "Loading.....", "Loading......", "Loading"};
    // Sampled midway between two 0.2 s ticks.
    game.Seconds(0.1);
    // The first sample falls 0.3 s in, after the tick at 0.2 s; the seventh, at 1.5 s, follows the
    // tick at 1.4 s that clears the six dots.
    for (const char* text : expected) {
        game.Seconds(0.2);
        EXPECT_EQ(info->GetText(), text);
    }
}

TEST_F(SmallWindowsTest,
       TheHomeWindowShowsTheVersionStartsTheGameAndOpensAboutWhichAnyPressCloses) {
    engine::AssetService::Get().Initialize();
    auto* home = Open<UIHomeWindow>(UIHomeWindow::Location);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetNode()->Find("version")->GetComponent<engine::Text>()->GetText(),
              "Ver : " + engine::AssetService::Get().PackageVersion());

    // Declared before the listener that captures it by reference, so it outlives the listener.
    int starts = 0;
    engine::EventGroup listener;
    listener.AddListener<SceneEventDefine::ChangeToGameScene>(
        [&](const engine::IEventMessage&) { ++starts; });
    ButtonAt(home, "Buttons/Start")->Press();
    EXPECT_EQ(starts, 1);

    ButtonAt(home, "Buttons/About")->Press();
    game.Frames(1);
    auto* about = engine::WindowManager::Get().GetWindow<UIAboutWindow>();
    ASSERT_NE(about, nullptr);
    ButtonAt(about, "mask")->Press();
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UIAboutWindow>());
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UIHomeWindow>());
}

TEST_F(SmallWindowsTest, TheHomeSceneOpensTheHomeWindowForAsLongAsItLasts) {
    engine::SceneManager::Get().LoadScene("Card_Login");
    game.Frames(2);
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UIHomeWindow>());
    engine::SceneManager::Get().LoadScene("Card_Main");
    game.Frames(1);
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UIHomeWindow>());
}

}  // namespace
}  // namespace tarnel
