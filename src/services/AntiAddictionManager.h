#pragma once
// Sits between the play-time service and the sign-in flow: the service
// decides when the player may enter or must leave, and the manager relays
// that through its two actions. Every operation but Exit needs a service and
// throws without one.
#include <functional>
#include <memory>

#include "model/MonoSingleton.h"
#include "services/IAntiAddictionService.h"

namespace tarnel {

class AntiAddictionManager : public MonoSingleton<AntiAddictionManager> {
  public:
    engine::Task<void> Startup();
    int AgeRange();
    void Exit();
    int RemainingTime();
    int RemainingTimeInMinutes();
    void CheckPayLimit(int64_t amount, std::function<void()> onCheckSuccess,
                       std::function<void(std::string, std::string)> onCheckFail);
    void SubmitPayResult(int64_t amount);
    // Called by the service integration when the player may play.
    void EnterGame();
    // Called when the player must stop, and by the sign-in flow on log-out.
    void LeaveGame();

    std::shared_ptr<IAntiAddictionService> antiAddictionService;
    std::function<void()> OnEnterGameAction;
    std::function<void()> OnLeaveGameAction;

  private:
    IAntiAddictionService& Service() const;
};

}  // namespace tarnel
