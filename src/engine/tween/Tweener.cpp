/*
 * Turns a tween's position into eased progress, capturing the start values once, at the first
 * render that reaches the end of the delay.
 */
#include "engine/tween/Tweener.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tweener::Tweener(Node* target, float duration, CaptureFn capture, ApplyFn apply)
    : Tween(duration),
      _target(target),
      _hasTarget(target != nullptr),
      _capture(std::move(capture)),
      _apply(std::move(apply)) {}

void Tweener::Render(double position) {
    if (position < Delay() && !_started) return;
    if (!_started) {
        // Not cleared on rewind, so replays keep the first captured start.
        _started = true;
        if (!TargetLost()) {
            if (OthersMayDraw()) TweenManager::Get().DrawBehind(*this);
            Capture();
        }
    }
    // Started earlier, then moved back into the delay: progress 0 is drawn.
    if (position < Delay()) {
        Apply(0);
        return;
    }
    LoopPoint p = At(position);
    // Zero duration counts as complete, avoiding division by zero; backward, 0.25 becomes 0.75.
    float progress = Duration() > 0 ? static_cast<float>(p.time / Duration()) : 1.f;
    Apply(p.backward ? 1 - progress : progress);
}

void Tweener::OnRewind() {
    if (_started) Apply(0);
}

void Tweener::Apply(float linearProgress) {
    if (!TargetLost()) Set(Evaluate(GetEase(), linearProgress));
}

}  // namespace engine
