/*
 * Relays play-time and payment calls to a service that an integration assigns, and fetches it
 * through one checked accessor. Entering and leaving tell the service first and then run the
 * matching action, if one is set.
 */
#include "services/AntiAddictionManager.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace tarnel {

// The reference is valid only while the shared pointer keeps its service, so callers use it at
// once and do not store it.
IAntiAddictionService& AntiAddictionManager::Service() const {
    if (!antiAddictionService)
        throw std::runtime_error("AntiAddictionManager: no play-time service");
    return *antiAddictionService;
}

engine::Task<void> AntiAddictionManager::Startup() {
    co_await Service().Startup();
}

int AntiAddictionManager::AgeRange() {
    return Service().AgeRange();
}

void AntiAddictionManager::Exit() {
    // Tests the pointer itself instead of using Service(), so shutting down without a service does
    // not throw.
    if (antiAddictionService) antiAddictionService->Exit();
}

int AntiAddictionManager::RemainingTime() {
    return Service().RemainingTime();
}

int AntiAddictionManager::RemainingTimeInMinutes() {
    return Service().RemainingTimeInMinutes();
}

void AntiAddictionManager::CheckPayLimit(
    int64_t amount, std::function<void()> onCheckSuccess,
    std::function<void(std::string, std::string)> onCheckFail) {
    Service().CheckPayLimit(amount, std::move(onCheckSuccess), std::move(onCheckFail));
}

void AntiAddictionManager::SubmitPayResult(int64_t amount) {
    Service().SubmitPayResult(amount);
}

void AntiAddictionManager::EnterGame() {
    engine::Log::Info("EnterGame");
    // If there is no service this throws, and the action below does not run.
    Service().EnterGame();
    if (OnEnterGameAction) OnEnterGameAction();
}

void AntiAddictionManager::LeaveGame() {
    engine::Log::Info("LeaveGame");
    Service().LeaveGame();
    if (OnLeaveGameAction) OnLeaveGameAction();
}

}  // namespace tarnel
