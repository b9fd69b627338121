/*
 * Compares the target with each one-step neighbour by squared distance, so tiny floating-point
 * differences still count as a match.
 */
#include "player/Extensions.h"

namespace tarnel {

bool CanMoveTo(engine::Vec2 current, engine::Vec2 target) {
    constexpr float tolerance = 1e-10f;
    const engine::Vec2 steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (engine::Vec2 step : steps) {
        if ((current + step - target).SqrMagnitude() < tolerance) return true;
    }
    return false;
}

}  // namespace tarnel
