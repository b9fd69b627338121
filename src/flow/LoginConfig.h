#pragma once
// The sign-in configuration of the entry scene: gives LoginManager the
// offline service and decides what signing in and out does. With
// `useGameManager` the game-flow module is entered and left; otherwise the
// scenes MainScene and LoginScene are loaded.
#include <string>

#include "engine/core/Task.h"
#include "player/GameConfig.h"

namespace tarnel {

class LoginConfig : public ConfigBehaviour {
  public:
    static constexpr const char* LoginFailTip = "登录失败:{0},{1}";

    void Configure() override;

    engine::Task<void> OnLoginSuccess();
    // Shows the failure as a tip.
    engine::Task<void> OnLoginFail(int code, std::string message);
    void OnEnterGame();
    void OnLeaveGame();
    engine::Task<void> OnLogout();
    engine::Task<void> OnSetUserNickName(std::string name);

    std::string LoginScene = "Login";
    std::string MainScene = "Main";
    bool useGameManager = true;
    bool isUseAntiAddiction = false;

  private:
    // Scene loads run on after the configuration object is gone.
    static void LoadScene(std::string location);
};

}  // namespace tarnel
