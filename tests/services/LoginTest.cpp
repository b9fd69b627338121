/*
 * Follows a player through signing in, out and in again, with the whole game running or with just
 * the entry scene built by hand. SignedOutGame starts a full game, logs out and tests the way back
 * from the home screen. PlayTimeSignIn builds the entry scene and lets a play-time service hold
 * the sign-in back until it gives leave to enter. The state of the flow is read from the
 * GameManager in the module registry, whose absence means the game was not entered. Log-in and
 * log-out run as tasks, so tests advance frames or seconds before looking at the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../GameHarness.h"
#include "../RunningGame.h"
#include "engine/core/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/TypeName.h"
#include "engine/services/WindowManager.h"
#include "engine/ui/Button.h"
#include "flow/FsmSceneGame.h"
#include "flow/FsmSceneHome.h"
#include "flow/GameManager.h"
#include "flow/LoginConfig.h"
#include "model/SceneEventDefine.h"
#include "player/GameConfig.h"
#include "player/GameDataConfig.h"
#include "services/AntiAddictionManager.h"
#include "services/LoginManager.h"
#include "services/OfflineLoginService.h"
#include "ui/SettingsCloudActions.h"
#include "ui/UIHomeWindow.h"
#include "ui/UILogin.h"

namespace tarnel::testing {
namespace {

// Gives the current node's name, or an empty string while there is no GameManager or it has no
// state machine, so a comparison fails instead of crashing.
std::string CurrentState() {
    auto* flow = engine::ModuleRegistry::TryGetInstance<GameManager>();
    return flow && flow->Machine() ? flow->Machine()->CurrentNode() : "";
}

// The running game, signed out from the settings page and back on the home screen.
class SignedOutGame : public ::testing::Test {
  protected:
    // `run` is already built when this body starts, so the listener misses the first entry and
    // `gameEntries` counts just what happens from the log-out on. The two seconds give the log-out
    // task time to reach the home screen.
    SignedOutGame() {
        _events.AddListener<SceneEventDefine::ChangeToGameScene>(
            [this](const engine::IEventMessage&) { ++gameEntries; });
        flow = engine::ModuleRegistry::TryGetInstance<GameManager>();
        SettingsCloudActions::OnLogoutAction().Forget();
        run.game.Seconds(2);
    }
    // Looks the sign-in up afresh on each call and returns null once the home window or its
    // "Login" group is gone. Call it again after frames have passed instead of keeping the
    // pointer.
    UILogin* HomeSignIn() const {
        auto* home = engine::WindowManager::Get().GetWindow<UIHomeWindow>();
        engine::Node* group = home ? home->GetNode()->Find("Login") : nullptr;
        return group ? group->GetComponent<UILogin>() : nullptr;
    }

    RunningGame run;
    GameManager* flow = nullptr;
    int gameEntries = 0;

  private:
    engine::EventGroup _events;
};

TEST_F(SignedOutGame, TheHomeScreenOffersTheSignInAndItEntersTheSameGameFlowAgain) {
    EXPECT_EQ(CurrentState(), engine::TypeName<FsmSceneHome>());
    auto* home = engine::WindowManager::Get().GetWindow<UIHomeWindow>();
    ASSERT_NE(home, nullptr);
    // The start button gives way to the sign-in while nobody is signed in.
    EXPECT_FALSE(home->GetNode()->Find("Buttons/Start")->ActiveSelf());
    ASSERT_NE(HomeSignIn(), nullptr);
    EXPECT_TRUE(HomeSignIn()->GetNode()->ActiveSelf());
    // The sign-in check of the shown buttons finds the player signed out and waits.
    EXPECT_EQ(gameEntries, 0);

    HomeSignIn()->anonymouslyLoginButton->Press();
    run.WaitForBoard();
    EXPECT_TRUE(run.BoardReady());
    EXPECT_EQ(CurrentState(), engine::TypeName<FsmSceneGame>());
    // The same object as before the log-out: signing in again continues the existing flow and does
    // not create a second GameManager.
    EXPECT_EQ(engine::ModuleRegistry::TryGetInstance<GameManager>(), flow);
    EXPECT_EQ(gameEntries, 1);
}

TEST_F(SignedOutGame, TwoQuickTapsOnTheAnonymousButtonEnterTheGameOnce) {
    ASSERT_NE(HomeSignIn(), nullptr);
    engine::Button* button = HomeSignIn()->anonymouslyLoginButton;
    // Both presses come before any frame runs, so the second arrives while the first sign-in is
    // still under way.
    button->Press();
    button->Press();
    run.game.Frames(1);
    // After a frame the home screen may already be closed, hence the fresh lookup and the null
    // check before the third press.
    if (HomeSignIn()) HomeSignIn()->anonymouslyLoginButton->Press();
    run.WaitForBoard();
    EXPECT_EQ(gameEntries, 1);
    EXPECT_TRUE(run.BoardReady());
}

TEST(OfflineLoginTest, TheUserIsLocalAndANicknameSurvivesARestartInOwnerOnlySettings) {
    GameHarness game;
    auto service = std::make_shared<OfflineLoginService>();
    LoginManager* login = LoginManager::Instance();
    login->loginService = service;
    std::vector<std::string> told;
    // Stands in for the game's own listener and finishes at once, so `told` can be checked without
    // running a frame.
    login->OnSetUserNickName = [&told](std::string name) -> engine::Task<void> {
        told.push_back(name);
        co_return;
    };
    auto id = login->GetUserId();
    auto before = login->GetUserNickName();
    // Offline answers need no waiting: both tasks must be done when the calls return, and Result()
    // is read only after that is certain.
    ASSERT_TRUE(id.IsDone() && before.IsDone());
    EXPECT_EQ(id.Result(), "local");
    EXPECT_EQ(before.Result(), "LocalUser");
    login->SetUserNickName("勇者").Forget();
    EXPECT_EQ(told, std::vector<std::string>{"勇者"});

    // A new process: the settings read again from disk, a new service.
    const auto prefs = engine::DataFolder::Path() / "prefs.json";
    engine::Prefs::Get().Open(prefs);
    // A fresh service object has no nickname of its own in memory, so the name has to come from
    // the settings.
    auto after = OfflineLoginService().GetUserNickName();
    ASSERT_TRUE(after.IsDone());
    EXPECT_EQ(after.Result(), "勇者");
    // The mask drops the set-id and sticky bits; what remains must be exactly read and write for
    // the owner, 0600.
    EXPECT_EQ(std::filesystem::status(prefs).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A play-time service that records what the game asks of it.
class RecordingPlayTime : public IAntiAddictionService {
  public:
    // Completes without letting the player in. Entry stays open until the test calls EnterGame()
    // on the manager, which separates starting the service from being admitted.
    engine::Task<void> Startup() override {
        calls.push_back("Startup");
        co_return;
    }
    int AgeRange() override { return 18; }
    void Exit() override { calls.push_back("Exit"); }
    int RemainingTime() override { return 0; }
    int RemainingTimeInMinutes() override { return 0; }
    void CheckPayLimit(int64_t, std::function<void()>,
                       std::function<void(std::string, std::string)>) override {}
    void SubmitPayResult(int64_t) override {}
    void EnterGame() override { calls.push_back("EnterGame"); }
    void LeaveGame() override { calls.push_back("LeaveGame"); }

    std::vector<std::string> calls;
};

// The entry scene as the program builds it, with the play-time setting on.
class PlayTimeSignIn : public ::testing::Test {
  protected:
    // Sets up the modules and assets before the configuration node, and fills the content tables
    // before GameConfig is added. No GameManager is made here, so finding one later proves that
    // the game was entered.
    PlayTimeSignIn() {
        _events.AddListener<UIEventDefine::ShowTips>([this](const engine::IEventMessage& m) {
            tips.push_back(static_cast<const UIEventDefine::ShowTips&>(m).content);
        });
        engine::ModuleRegistry::Initialize();
        engine::AssetService::Get().Initialize();
        engine::Node* config = engine::SceneManager::Get().Active().CreateRoot("GameConfig");
        config->AddComponent<GameDataConfig>()->textAssets = GameDataConfig::ReadContentTables();
        config->AddComponent<LoginConfig>()->isUseAntiAddiction = true;
        config->AddComponent<GameConfig>();
    }
    // No button is pressed in these tests: the screen begins the sign-in by itself within the ten
    // frames. Anything the sign-in depends on, such as the service, must be in place before this
    // call.
    void ShowSignInScreen() {
        engine::SceneManager::Get().Active().AddRoot(BuildLoginScreen());
        game.Frames(10);
    }

    GameHarness game;
    std::vector<std::string> tips;

  private:
    engine::EventGroup _events;
};

TEST_F(PlayTimeSignIn, WithoutAServiceTheSignInFailsWithATipAndTheGameIsNotEntered) {
    ShowSignInScreen();
    ASSERT_EQ(tips.size(), 1u);
    // rfind() with position 0 matches only at the start, so this tests the prefix with code -1 and
    // leaves the rest of the message open.
    EXPECT_EQ(tips[0].rfind("登录失败:-1,", 0), 0u) << tips[0];
    EXPECT_FALSE(engine::ModuleRegistry::Contains<GameManager>());
    // A failed attempt must also release the busy flag.
    EXPECT_FALSE(LoginManager::Instance()->isBusy);
}

TEST_F(PlayTimeSignIn, TheServiceDecidesWhenThePlayerEntersAndIsToldOnLogOut) {
    auto service = std::make_shared<RecordingPlayTime>();
    AntiAddictionManager* manager = AntiAddictionManager::Instance();
    // Set before the screen is shown, because showing it starts the sign-in.
    manager->antiAddictionService = service;
    ShowSignInScreen();
    EXPECT_EQ(service->calls, std::vector<std::string>{"Startup"});
    EXPECT_FALSE(engine::ModuleRegistry::Contains<GameManager>());

    // The service's leave to enter, given by hand; up to here "Startup" was the sole call.
    manager->EnterGame();
    game.Seconds(3);
    EXPECT_EQ(CurrentState(), engine::TypeName<FsmSceneGame>());

    LoginManager::Instance()->Logout().Forget();
    game.Seconds(2);
    // Comparing the whole list checks the order too, with LeaveGame before Exit, and rules out
    // repeated calls.
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"Startup", "EnterGame", "LeaveGame", "Exit"}));
    EXPECT_EQ(CurrentState(), engine::TypeName<FsmSceneHome>());
    EXPECT_TRUE(tips.empty());
}

}  // namespace
}  // namespace tarnel::testing
