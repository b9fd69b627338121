#pragma once
// A play-time and payment limit service for minors, supplied by an
// integration; the game ships none.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace tarnel {

class IAntiAddictionService {
  public:
    virtual ~IAntiAddictionService() = default;
    virtual engine::Task<void> Startup() = 0;
    virtual int AgeRange() = 0;
    virtual void Exit() = 0;
    virtual int RemainingTime() = 0;
    virtual int RemainingTimeInMinutes() = 0;
    virtual void CheckPayLimit(int64_t amount, std::function<void()> onCheckSuccess,
                               std::function<void(std::string, std::string)> onCheckFail) = 0;
    virtual void SubmitPayResult(int64_t amount) = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;
};

}  // namespace tarnel
