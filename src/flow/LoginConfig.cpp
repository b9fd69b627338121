/*
 * Wires the login and anti-addiction managers to the actions that enter and leave the game.
 * Configure installs callbacks that share one copy of the settings. A successful sign-in enters
 * the game directly, or, with anti-addiction on, starts that service and waits for its enter
 * action; signing out has the same two paths.
 */
#include "flow/LoginConfig.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/AssetService.h"
#include "flow/GameEnter.h"
#include "model/UIEventDefine.h"
#include "services/AntiAddictionManager.h"
#include "services/LoginManager.h"
#include "services/OfflineLoginService.h"

namespace tarnel {

void LoginConfig::Configure() {
    LoginManager* login = LoginManager::Instance();
    AntiAddictionManager* antiAddiction = AntiAddictionManager::Instance();
    // Both managers are needed; if either is absent, nothing is configured.
    if (!login || !antiAddiction) return;
    login->LoginScene = LoginScene;
    login->MainScene = MainScene;
    login->loginService = std::make_shared<OfflineLoginService>();
    // The configuration object destroys its node after configuring, so the
    // callbacks keep copies of the settings rather than this component.
    auto self = std::make_shared<LoginConfig>();
    self->LoginScene = LoginScene;
    self->MainScene = MainScene;
    self->useGameManager = useGameManager;
    self->isUseAntiAddiction = isUseAntiAddiction;
    // Each lambda holds a reference to `self`, so the copy lives as long as some callback does.
    login->OnLoginSuccess = [self] { return self->OnLoginSuccess(); };
    login->OnLoginFail = [self](int code, std::string message) {
        return self->OnLoginFail(code, std::move(message));
    };
    login->OnLogout = [self] { return self->OnLogout(); };
    login->OnSetUserNickName = [self](std::string name) {
        return self->OnSetUserNickName(std::move(name));
    };
    antiAddiction->OnEnterGameAction = [self] { self->OnEnterGame(); };
    antiAddiction->OnLeaveGameAction = [self] { self->OnLeaveGame(); };
}

engine::Task<void> LoginConfig::OnLoginSuccess() {
    engine::Log::Info(std::string("isUseAntiAddiction:") + (isUseAntiAddiction ? "True" : "False"));
    if (!isUseAntiAddiction) {
        OnEnterGame();
        co_return;
    }
    // The service enters the game later through the manager's enter action.
    AntiAddictionManager* antiAddiction = AntiAddictionManager::Instance();
    // Without the manager there would be no enter action to follow, so the sign-in raises an error
    // instead of stalling.
    if (!antiAddiction) throw std::runtime_error("AntiAddictionManager is not available");
    co_await antiAddiction->Startup();
}

engine::Task<void> LoginConfig::OnLoginFail(int code, std::string message) {
    // The tip takes the code as {0} and the message as {1}: code 7 with "timeout" reads
    // "登录失败:7,timeout".
    UIEventDefine::ShowTips::SendEventMessage(engine::Format(LoginFailTip, code, message));
    co_return;
}

void LoginConfig::OnEnterGame() {
    engine::Log::Info("OnEnterGame");
    if (useGameManager)
        GameEnter::EnterGameFlow();
    else
        LoadScene(MainScene);
}

void LoginConfig::OnLeaveGame() {
    engine::Log::Info("OnLeaveGame");
    if (useGameManager)
        GameEnter::EndGame();
    else
        LoadScene(LoginScene);
}

engine::Task<void> LoginConfig::OnLogout() {
    if (!isUseAntiAddiction) {
        OnLeaveGame();
        co_return;
    }
    AntiAddictionManager* antiAddiction = AntiAddictionManager::Instance();
    if (!antiAddiction) co_return;
    // On this path OnLeaveGame is not called from here; it is bound to the manager's leave action.
    antiAddiction->LeaveGame();
    antiAddiction->Exit();
}

engine::Task<void> LoginConfig::OnSetUserNickName(std::string) {
    // The co_return makes this a coroutine, so callers get a task to await although the name is
    // not used.
    co_return;
}

void LoginConfig::LoadScene(std::string location) {
    // The scene name is a parameter, not a capture: the coroutine frame keeps its own copy,
    // whereas captures would vanish with the temporary lambda at the first suspension.
    [](std::string scene) -> engine::Task<void> {
        co_await engine::AssetService::Get().LoadSceneAsync(scene);
    }(std::move(location))
                                 .Forget();
}

}  // namespace tarnel
