#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to its eased
// progress. Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot
// in between.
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

float Evaluate(Ease ease, float t);

}  // namespace engine
