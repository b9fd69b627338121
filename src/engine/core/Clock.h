#pragma once
// The one source of frame time. The real clock reads the steady clock; the
// manual clock advances only when told, for headless runs and tests.
#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Starts a new frame and returns its duration in seconds.
    virtual double BeginFrame() = 0;
    double DeltaTime() const { return _delta; }
    // Seconds since the clock was made, unaffected by any time scale.
    double UnscaledTime() const { return _time; }
    long long FrameCount() const { return _frames; }

  protected:
    double _delta = 0;
    double _time = 0;
    long long _frames = 0;
};

class RealClock : public Clock {
  public:
    RealClock();
    double BeginFrame() override;

  private:
    std::chrono::steady_clock::time_point _start, _last;
};

class ManualClock : public Clock {
  public:
    explicit ManualClock(double step = 1.0 / 60.0) : _step(step) {}
    double BeginFrame() override;
    void SetStep(double step) { _step = step; }
    double Step() const { return _step; }

  private:
    double _step;
};

}  // namespace engine
