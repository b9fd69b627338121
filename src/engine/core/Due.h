#pragma once
// When a piece of per-frame work next needs a frame: at a time of the clock,
// at a frame number, or both (whichever comes first). The frame loop sleeps,
// or skips frames headless, until the earliest Due of everything that runs.
#include <algorithm>
#include <limits>

namespace engine {

// The frames ahead of a headless run, one after another: the number of the
// next one and the clock time it starts at, moved on with the clock's own
// sum, so a look ahead meets the times frame by frame would.
struct FramesAhead {
    double now = 0;
    long long frame = 0;
    double step = 0;

    FramesAhead Next() const { return {now + step, frame + 1, step}; }
    // How many of these frames, at most `max`, pass `skippable(now, frame)`
    // one after another: for what skipped frames leave as it was.
    template <typename Fn>
    int CountWhile(int max, Fn&& skippable) const {
        FramesAhead at = *this;
        int frames = 0;
        for (; frames < max && skippable(at.now, at.frame); ++frames) at = at.Next();
        return frames;
    }
};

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
    // How many of the frames `ahead`, at most `max`, come before this is reached.
    int FramesBefore(FramesAhead ahead, int max) const {
        if (frame != kNeverFrame)
            max =
                static_cast<int>(std::clamp(frame - ahead.frame, 0LL, static_cast<long long>(max)));
        if (time == kNeverTime) return max;
        return ahead.CountWhile(max, [&](double now, long long) { return now < time; });
    }
    Due& Min(const Due& other) {
        time = std::min(time, other.time);
        frame = std::min(frame, other.frame);
        return *this;
    }
};

}  // namespace engine
