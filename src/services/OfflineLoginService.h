#pragma once
// The sign-in that needs no account: logged in from the start, always the
// user "local", the nickname kept in the stored setting "UserNickName".
#include "services/ILoginService.h"

namespace tarnel {

class OfflineLoginService : public ILoginService {
  public:
    static constexpr const char* UserId = "local";
    static constexpr const char* NickNameSetting = "UserNickName";
    static constexpr const char* DefaultNickName = "LocalUser";

    engine::Task<std::string> GetUserId() override;
    engine::Task<std::string> GetUserNickName() override;
    engine::Task<void> SetUserNickName(std::string name) override;
    engine::Task<bool> IsLoggedIn() override;
    // Never reports a failure.
    void Login(LoginType loginType, LoginSuccessCallback onSuccess,
               LoginFailCallback onFail) override;
    engine::Task<void> Logout() override;
    void Update() override {}
    engine::Due NextUpdate() const override { return engine::Due::Never(); }
    engine::Task<void> DisassociateWithAuthData(LoginType loginType) override;

    bool isLogin = true;
};

}  // namespace tarnel
