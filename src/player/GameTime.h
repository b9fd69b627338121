#pragma once
// The times the bank pays by: the start-up reference and game "now". The
// record module reads them through this interface so that a test can stand
// in for the process's TimeManager.
#include "engine/core/DateTime.h"

namespace tarnel {

class IGameTime {
  public:
    virtual ~IGameTime() = default;
    // Whether the start-up reference came from a time server.
    virtual bool isNetworkTime() const = 0;
    virtual engine::DateTime initDataTime() const = 0;
    virtual engine::DateTime GetCurrentTime() const = 0;
};

// Forwards to TimeManager; once that is gone, the device clock stands in and
// the time counts as not from the network.
class TimeManagerGameTime final : public IGameTime {
  public:
    bool isNetworkTime() const override;
    engine::DateTime initDataTime() const override;
    engine::DateTime GetCurrentTime() const override;
};

}  // namespace tarnel
