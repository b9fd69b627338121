#pragma once
// Countdowns show whole seconds of a game-time span and are refreshed every
// few frames. Headless, a refresh that would show the same second is skipped;
// this tells whether one might not.
#include <cmath>

#include "engine/runtime/Engine.h"
#include "player/TimeManager.h"

namespace tarnel {

// The span since `since` at clock time `now` (the start of the next frame).
inline double SpanAt(const TimeManager& time, const engine::DateTime& since, double now) {
    return time.GetNowTimeSpan(since) + (now - engine::Engine::Time());
}

// True unless `span` surely shows `shown` whole seconds and stays clear of
// `threshold`; spans within a hair of a whole second count as changing.
inline bool SecondsMayChange(double span, long long shown, double threshold) {
    constexpr double kHair = 1e-6;
    const double fraction = span - std::floor(span);
    return static_cast<long long>(span) != shown || fraction < kHair || fraction > 1 - kHair ||
           std::abs(span - threshold) < 1 + kHair;
}

// Clock time at which the span since `since` reaches its next whole second.
inline double NextWholeSecond(const engine::DateTime& since) {
    const TimeManager* time = TimeManager::Instance();
    if (!time) return engine::Engine::Time();
    const double span = time->GetNowTimeSpan(since);
    return engine::Engine::Time() + (std::floor(span) + 1 - span);
}

}  // namespace tarnel
