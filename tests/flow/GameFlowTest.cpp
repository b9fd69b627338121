/*
 * Runs the whole game in a harness and follows its state machine from the entry scene into the
 * game and home states. Tests send scene change events, advance simulated time, and then look at
 * the current state, the open windows and the shown board. Some effects must be there as soon as
 * the event is sent, others only after time has passed, so the order of sends, waits and checks
 * matters. The last test covers the singleton base class by itself.
 */
#include <gtest/gtest.h>

#include "../GameHarness.h"
#include "board/MapInitializerManager.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "flow/FsmSceneGame.h"
#include "flow/FsmSceneHome.h"
#include "flow/GameEnter.h"
#include "flow/GameManager.h"
#include "model/MonoSingleton.h"
#include "model/SceneEventDefine.h"
#include "ui/UICombatWindow.h"
#include "ui/UILoadingWindow.h"
#include "ui/UIManagerWindow.h"

namespace tarnel {
namespace {

class GameFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.BootToEntryScene();
        // Gives the state machine time to get through start-up and into the game state.
        game.Seconds(0.5);
    }
    engine::StateMachine* Machine() {
        return engine::ModuleRegistry::GetInstance<GameManager>()->Machine();
    }

    testing::GameHarness game;
};

TEST_F(GameFlowTest, StartsInTheGameStateWithTheBoardAndTheRootWindow) {
    // States are identified by their qualified class names, so renaming a class or its namespace
    // changes these strings.
    EXPECT_EQ(Machine()->CurrentNode(), "tarnel::FsmSceneGame");
    EXPECT_EQ(Machine()->PreviousNode(), "tarnel::FsmInitGame");
    auto& windows = engine::WindowManager::Get();
    EXPECT_TRUE(windows.IsOpen<UIManagerWindow>());
    EXPECT_TRUE(windows.IsOpen<UICombatWindow>());
    EXPECT_FALSE(windows.IsOpen<UILoadingWindow>());
    ASSERT_NE(MapManager::Shown(), nullptr);
    ASSERT_NE(MapManager::Shown()->Hero, nullptr);
    EXPECT_TRUE(MapManager::Shown()->Hero->IsAlive());
    EXPECT_EQ(engine::SceneManager::Get().Active().Name(), "Card_Main");
}

TEST_F(GameFlowTest, ChangeToGameSceneDuringARunRebuildsTheRoom) {
    // A new board may take the old one's address; its handle tells them apart.
    const std::weak_ptr<MapManager> before = MapManager::Shown()->Handle();
    // The listener acts during the send, so the teardown can be checked before any frame runs.
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
    // The old room is gone before the new scene has even started loading.
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UICombatWindow>());
    EXPECT_FALSE(engine::ModuleRegistry::Contains<MapInitializerManager>());
    game.Seconds(0.5);
    EXPECT_EQ(Machine()->CurrentNode(), "tarnel::FsmSceneGame");
    ASSERT_NE(MapManager::Shown(), nullptr);
    // An expired handle shows that the old board was really freed, not merely replaced as the
    // shown one.
    EXPECT_TRUE(before.expired());
    EXPECT_FALSE(MapManager::Shown()->Handle().expired());
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UICombatWindow>());
}

TEST_F(GameFlowTest, TheHomeStateShowsTheLoadingWindowForASecondAfterItsScene) {
    SceneEventDefine::ChangeToHomeScene::SendEventMessage();
    game.Frames(3);
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UILoadingWindow>());
    EXPECT_EQ(engine::SceneManager::Get().Active().Name(), "Card_Login");
    // With the three frames before, this is still short of a second after the scene appeared; the
    // next 0.2 brings it to about 1.1 and past the limit.
    game.Seconds(0.9);
    EXPECT_TRUE(engine::WindowManager::Get().IsOpen<UILoadingWindow>());
    game.Seconds(0.2);
    EXPECT_FALSE(engine::WindowManager::Get().IsOpen<UILoadingWindow>());
    EXPECT_EQ(MapManager::Shown(), nullptr);
}

TEST_F(GameFlowTest, ASecondRunIsRefusedAndChangesNothing) {
    engine::StateMachine* machine = Machine();
    // Start-up has already run the manager once, so this is the second call.
    engine::ModuleRegistry::GetInstance<GameManager>()->Run();
    EXPECT_EQ(Machine(), machine);
    EXPECT_TRUE(game.Logged("already running"));
}

// A class of its own gives the template separate static state, apart from the singletons of the
// game.
class Probe : public MonoSingleton<Probe> {};

TEST(MonoSingletonTest, IsMadeOnDemandAndStaysGoneOnceDestroyed) {
    testing::GameHarness game;
    // The destroyed mark belongs to the class, not to a scene, so it is lowered first to start
    // from a known state.
    Probe::ClearDestroy();
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Probe::Instance(), first);
    // A second object of the class destroys itself when it is made.
    engine::Node* clone = engine::SceneManager::Get().Active().CreateRoot("Clone");
    clone->AddComponent<Probe>();
    EXPECT_TRUE(clone->IsDestroyed());
    EXPECT_EQ(Probe::Instance(), first);
    Probe::DestroyInstance();
    // After destruction Instance returns null instead of making a new object, until ClearDestroy
    // lifts the mark.
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_TRUE(game.Logged("[Singleton]【Probe】已被标记为销毁，返 Null！"));
    Probe::ClearDestroy();
    EXPECT_NE(Probe::Instance(), nullptr);
}

}  // namespace
}  // namespace tarnel
