/*
 * Forwards sign-in and user calls to the current ILoginService and runs the manager's callbacks
 * around them. CheckLoggedIn asks the service and awaits OnLoginSuccess itself, while Login hands
 * the service two callbacks and waits on a shared flag that EnterAfterLogin or ReportFailure sets.
 * Both share isBusy, so one of them at a time can run. An exception from the service or from
 * OnLoginSuccess ends in OnLoginFail.
 */
#include "services/LoginManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "services/OfflineLoginService.h"

namespace tarnel {

ILoginService& LoginManager::Service() {
    // Made on first use, so a service assigned to loginService before that is kept and the offline
    // one is never created.
    if (!loginService) loginService = std::make_shared<OfflineLoginService>();
    return *loginService;
}

engine::Task<std::string> LoginManager::GetUserNickName() {
    co_return co_await Service().GetUserNickName();
}

engine::Task<void> LoginManager::SetUserNickName(std::string name) {
    co_await Service().SetUserNickName(name);
    // Runs after the service has taken the name; if the service throws, the callback is not told.
    if (OnSetUserNickName) co_await OnSetUserNickName(name);
}

engine::Task<std::string> LoginManager::GetUserId() {
    co_return co_await Service().GetUserId();
}

engine::Task<void> LoginManager::DisassociateWithAuthData(LoginType loginType) {
    co_await Service().DisassociateWithAuthData(loginType);
}

engine::Task<bool> LoginManager::IsLoggedIn() {
    co_return co_await Service().IsLoggedIn();
}

engine::Task<void> LoginManager::CheckLoggedIn() {
    // A dropped call returns at once and does not wait for the one in progress.
    if (isBusy) co_return;
    isBusy = true;
    _lastLoginSucceeded = false;
    std::string error;
    try {
        // Not being logged in is an ordinary answer: neither callback runs and _lastLoginSucceeded
        // stays false.
        if (co_await Service().IsLoggedIn()) {
            engine::Log::Info("OnLoginSuccess");
            if (OnLoginSuccess) co_await OnLoginSuccess();
            _lastLoginSucceeded = true;
        }
    } catch (const std::exception& e) {
        // Only the text leaves the handler, because C++ does not allow co_await inside a catch
        // block.
        error = e.what();
    }
    if (!error.empty()) {
        engine::Log::Error("CheckLoggedIn: " + error);
        if (OnLoginFail) co_await OnLoginFail(UnknownErrorCode, error);
    }
    isBusy = false;
}

engine::Task<void> LoginManager::Login(LoginType loginType) {
    if (isBusy) co_return;
    isBusy = true;
    _lastLoginSucceeded = false;
    // Shared, because ReportFailure sets it before awaiting OnLoginFail, so Login may finish while
    // that coroutine still holds the flag.
    auto reported = std::make_shared<bool>(false);
    std::string error;
    try {
        Service().Login(
            loginType, [this, reported] { return EnterAfterLogin(reported); },
            [this, reported](int code, std::string message) {
                return ReportFailure(code, std::move(message), reported);
            });
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) co_await ReportFailure(UnknownErrorCode, error, reported);
    // Named, not a temporary in the co_await expression (see CloudTransfers::Run).
    engine::WaitUntil outcome{[reported] { return *reported; }};
    co_await outcome;
    isBusy = false;
}

engine::Task<void> LoginManager::EnterAfterLogin(std::shared_ptr<bool> reported) {
    std::string error;
    try {
        if (OnLoginSuccess) co_await OnLoginSuccess();
        // Set before the flag, so code resuming after Login reads the final result.
        _lastLoginSucceeded = true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty())
        co_await ReportFailure(UnknownErrorCode, error, reported);
    else
        *reported = true;
}

engine::Task<void> LoginManager::ReportFailure(int code, std::string message,
                                               std::shared_ptr<bool> reported) {
    engine::Log::Error("Login failed: " + message);
    _lastLoginSucceeded = false;
    // Marked first: a failing failure handler must not leave the sign-in busy for good.
    *reported = true;
    if (OnLoginFail) co_await OnLoginFail(code, message);
}

engine::Task<void> LoginManager::Logout() {
    co_await Service().Logout();
    if (OnLogout) co_await OnLogout();
}

void LoginManager::Update(float) {
    // Reads the field instead of calling Service(), so a frame update does not create the offline
    // service.
    if (loginService) loginService->Update();
}

}  // namespace tarnel
