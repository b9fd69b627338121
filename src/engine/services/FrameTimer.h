#pragma once
// A timer driven by frame time, which starts counting at its first update.
// A once timer fires a single time `delay` seconds after that; a repeating
// timer fires then and every `interval` seconds after, on a grid counted from
// its start so frame jitter does not drift it.
namespace engine {

class FrameTimer {
  public:
    static FrameTimer CreateOnceTimer(float delay);
    static FrameTimer CreateRepeatTimer(float delay, float interval);

    // True in the update in which the timer fires (at most once per update).
    bool Update(float dt);
    // Starts over from zero.
    void Reset();
    bool IsOver() const { return _over; }
    bool HasStarted() const { return _started; }
    // The time later updates must still add before the timer fires next
    // (its first update only starts it).
    double Remaining() const;

  private:
    FrameTimer(float delay, float interval, bool repeat);

    double _delay;
    double _interval;
    bool _repeat;
    double _elapsed = 0;
    bool _started = false;
    double _nextFire;
    bool _over = false;
};

}  // namespace engine
