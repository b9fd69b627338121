#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to its eased
// progress. Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot
// in between.
#include <algorithm>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// The easing a tween gets unless it is told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curves made of sines, powers and pieces, for `t` in [0, 1].
float EvaluateCurve(Ease ease, float t);

// Inline, with the polynomial curves: every drawing of a tween asks it.
inline float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        default:
            return EvaluateCurve(ease, t);
    }
}

}  // namespace engine
