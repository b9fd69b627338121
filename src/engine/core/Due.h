#pragma once
// When a piece of per-frame work next needs a frame: at a time of the clock,
// at a frame number, or both (whichever comes first). The frame loop sleeps,
// or skips frames headless, until the earliest Due of everything that runs.
#include <algorithm>
#include <limits>

namespace engine {

struct Due {
    static constexpr double kNeverTime = std::numeric_limits<double>::infinity();
    static constexpr long long kNeverFrame = std::numeric_limits<long long>::max();

    double time = kNeverTime;
    long long frame = kNeverFrame;

    static Due Never() { return {}; }
    // The very next frame.
    static Due Now() { return {-kNeverTime, 0}; }
    static Due AtTime(double time) { return {time, kNeverFrame}; }
    static Due AtFrame(long long frame) { return {kNeverTime, frame}; }

    bool IsNever() const { return time == kNeverTime && frame == kNeverFrame; }
    // True when a frame numbered `frameNumber` that starts at `now` must run.
    bool Reached(double now, long long frameNumber) const {
        return now >= time || frameNumber >= frame;
    }
    Due& Min(const Due& other) {
        time = std::min(time, other.time);
        frame = std::min(frame, other.frame);
        return *this;
    }
};

}  // namespace engine
