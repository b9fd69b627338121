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
    // True when frame numbers follow the time (they jump over a sleep).
    virtual bool FramesFollowTime() const { return false; }

  protected:
    double _delta = 0;
    double _time = 0;
    long long _frames = 0;
};

// Its frame numbers follow the time at 60 a second, so a loop that slept
// still counts the frames of the time that passed.
class RealClock : public Clock {
  public:
    static constexpr double kFrameRate = 60;
    RealClock();
    double BeginFrame() override;
    bool FramesFollowTime() const override { return true; }
    // Seconds since the clock was made, read now.
    double Now() const;

  private:
    std::chrono::steady_clock::time_point _start, _last;
};

class ManualClock : public Clock {
  public:
    explicit ManualClock(double step = 1.0 / 60.0) : _step(step) {}
    double BeginFrame() override;
    // The time the next BeginFrame will reach.
    double NextTime() const { return _time + _step; }
    void SetStep(double step) { _step = step; }
    double Step() const { return _step; }

  private:
    double _step;
};

}  // namespace engine
