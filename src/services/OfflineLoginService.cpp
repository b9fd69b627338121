/*
 * Answers every login request with success, without contacting a server. Only the nickname goes to
 * the stored settings; the logged-in flag lives in memory, so a new instance starts logged in even
 * after a Logout.
 */
#include "services/OfflineLoginService.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace tarnel {

namespace {
// Takes the callback by value: the coroutine frame then owns it while it runs on after Login has
// returned.
engine::Task<void> ReportSuccess(LoginSuccessCallback onSuccess) {
    if (onSuccess) co_await onSuccess();
}
}  // namespace

engine::Task<std::string> OfflineLoginService::GetUserId() {
    co_return std::string(UserId);
}

engine::Task<std::string> OfflineLoginService::GetUserNickName() {
    co_return engine::Prefs::Get().GetString(NickNameSetting, DefaultNickName);
}

engine::Task<void> OfflineLoginService::SetUserNickName(std::string name) {
    engine::Prefs::Get().SetString(NickNameSetting, name);
    co_return;
}

engine::Task<bool> OfflineLoginService::IsLoggedIn() {
    co_return isLogin;
}

void OfflineLoginService::Login(LoginType, LoginSuccessCallback onSuccess, LoginFailCallback) {
    engine::Log::Info("Login");
    // Set before the callback starts, so a handler that asks IsLoggedIn gets true.
    isLogin = true;
    ReportSuccess(std::move(onSuccess)).Forget();
}

engine::Task<void> OfflineLoginService::Logout() {
    isLogin = false;
    co_return;
}

engine::Task<void> OfflineLoginService::DisassociateWithAuthData(LoginType) {
    co_return;
}

}  // namespace tarnel
