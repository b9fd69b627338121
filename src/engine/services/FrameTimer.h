#pragma once
// A timer advanced with the frame's duration: once (fires after its delay)
// or repeating (after its delay, then every interval).
namespace engine {

class FrameTimer {
public:
    static FrameTimer CreateOnceTimer(float delay) { return FrameTimer(delay, 0, false); }
    static FrameTimer CreateRepeatTimer(float delay, float interval) { return FrameTimer(delay, interval, true); }

    // True in the update in which the timer fires.
    bool Update(float dt);
    void Reset();

private:
    FrameTimer(float delay, float interval, bool repeat) : _delay(delay), _interval(interval), _repeat(repeat) {}
    float _delay, _interval;
    bool _repeat;
    float _elapsed = 0;
    bool _fired = false;
};

}  // namespace engine
