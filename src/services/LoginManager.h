#pragma once
// The one entry point for sign-in, sign-out, the user id and the nickname.
// `isBusy` covers a login check or a login until its outcome has been
// handled; requests meanwhile are dropped. Until the sign-in configuration
// gives it one, it holds an offline service, so a user id is always known.
#include <functional>
#include <memory>
#include <string>

#include "model/MonoSingleton.h"
#include "services/ILoginService.h"

namespace tarnel {

class LoginManager : public MonoSingleton<LoginManager> {
  public:
    // The code reported for an error that carries none.
    static constexpr int UnknownErrorCode = -1;

    engine::Task<std::string> GetUserNickName();
    engine::Task<void> SetUserNickName(std::string name);
    engine::Task<std::string> GetUserId();
    engine::Task<void> CheckLoggedIn();
    // Asks the service, without acting on the answer.
    engine::Task<bool> IsLoggedIn();
    // Completes once the service has reported the outcome and it was handled.
    engine::Task<void> Login(LoginType loginType);
    engine::Task<void> Logout();
    engine::Task<void> DisassociateWithAuthData(LoginType loginType);

    void Update(float dt) override;
    engine::Due NextUpdate() const override {
        return loginService ? loginService->NextUpdate() : engine::Due::Never();
    }

    // The last login or login check reached OnLoginSuccess and it ended without an error.
    bool LastLoginSucceeded() const { return _lastLoginSucceeded; }

    std::string LoginScene = "Login";
    std::string MainScene = "Main";
    std::shared_ptr<ILoginService> loginService;
    std::function<engine::Task<void>()> OnLoginSuccess;
    std::function<engine::Task<void>(int, std::string)> OnLoginFail;
    std::function<engine::Task<void>()> OnLogout;
    std::function<engine::Task<void>(std::string)> OnSetUserNickName;
    bool isBusy = false;

  protected:
    void OnInit() override {}

  private:
    ILoginService& Service();
    // Runs OnLoginSuccess; an error in it becomes a login failure.
    engine::Task<void> EnterAfterLogin(std::shared_ptr<bool> reported);
    engine::Task<void> ReportFailure(int code, std::string message, std::shared_ptr<bool> reported);

    bool _lastLoginSucceeded = false;
};

}  // namespace tarnel
