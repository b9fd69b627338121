#pragma once
// A cadence of "every Nth tick" that survives frames the loop did not run:
// while an engine runs, ticks are its frame numbers counted from the first
// tick, so a frame skipped because nothing was due still counts (and a window
// that slept counts the frames of the time it slept). Without an engine, as
// in unit tests, every call is one tick.
#include <optional>

#include "engine/core/Due.h"

namespace engine {

class TickCounter {
  public:
    // Call once per tick: true when this tick is a multiple of `period` (the
    // first tick is), or, when frames follow the time, passed one since the last call.
    bool Every(long long period);
    // Whether frame number `frame` would be one of Every's ticks.
    bool IsTick(long long frame, long long period) const;
    // How many of the frames `ahead`, at most `max`, pass one after another
    // when those between ticks always pass and a tick passes if
    // `tickPasses(now)`: the frames between ticks are counted, not asked.
    template <typename Fn>
    int CountWhileTicksPass(FramesAhead ahead, long long period, int max, Fn&& tickPasses) const {
        int frames = 0;
        while (frames < max) {
            for (long long gap = FramesBeforeTick(ahead.frame, period); gap > 0 && frames < max;
                 --gap, ++frames)
                ahead = ahead.Next();
            if (frames == max || !tickPasses(ahead.now)) break;
            ++frames;
            ahead = ahead.Next();
        }
        return frames;
    }
    // When the next multiple of `period` falls; the next frame without an engine.
    Due NextEvery(long long period) const;

  private:
    long long Index();
    // The frames from `frame` on before the next one IsTick accepts.
    long long FramesBeforeTick(long long frame, long long period) const;

    std::optional<long long> _firstFrame;
    long long _calls = 0;
    long long _lastIndex = -1;
};

}  // namespace engine
