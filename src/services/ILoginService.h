#pragma once
// A sign-in service. Login returns at once and reports its outcome through
// one of the two callbacks; the other operations are tasks.
#include <functional>
#include <string>

#include "engine/core/Due.h"
#include "engine/core/Task.h"
#include "model/Enums.h"

namespace tarnel {

using LoginSuccessCallback = std::function<engine::Task<void>()>;
using LoginFailCallback = std::function<engine::Task<void>(int code, std::string message)>;

class ILoginService {
  public:
    virtual ~ILoginService() = default;
    virtual engine::Task<std::string> GetUserId() = 0;
    virtual engine::Task<std::string> GetUserNickName() = 0;
    virtual engine::Task<void> SetUserNickName(std::string name) = 0;
    virtual engine::Task<bool> IsLoggedIn() = 0;
    virtual void Login(LoginType loginType, LoginSuccessCallback onSuccess,
                       LoginFailCallback onFail) = 0;
    virtual engine::Task<void> Logout() = 0;
    virtual void Update() = 0;
    // When Update has work again; a service without per-frame work says never.
    virtual engine::Due NextUpdate() const { return engine::Due::Now(); }
    virtual engine::Task<void> DisassociateWithAuthData(LoginType loginType) = 0;
};

}  // namespace tarnel
