/*
 * Animates a page between its resting place and one page width to the side. Animate fixes the
 * start, the end and the finishing time, and Update then derives the position from the clock
 * alone, so uneven frames do not change the speed. The frame that reaches the finishing time
 * restores input and puts the component back to rest.
 */
#include "ui/SlideScreenTransition.h"

#include <algorithm>

#include "engine/core/Accessibility.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"

namespace tarnel {

float SlideScreenTransition::SlideSeconds() {
    return Duration * engine::Accessibility::MotionScale();
}

double SlideScreenTransition::Now() {
    return engine::Engine::Time();
}

void SlideScreenTransition::SetInputEnabled(bool enabled) {
    if (inputBlocker) inputBlocker->SetActive(!enabled);
}

void SlideScreenTransition::Animate(SlideDirection direction, bool isOut) {
    if (shouldAnimate) return;
    // Holds the time the slide ends, not when it began.
    timer = Now() + SlideSeconds();
    isOutAnimation = isOut;
    shouldAnimate = true;
    SetResting(false);
    SetInputEnabled(false);
    if (!isOut) GetNode()->SetActive(true);
    const float width = targetTransform->Size().x;
    switch (direction) {
        case SlideDirection::Right:
            endX = width;
            break;
        case SlideDirection::Left:
            endX = -width;
            break;
        default:
            engine::Log::Warning("Example only support horizontal direction.");
            break;
    }
    if (isOut) {
        // With a width of 1000, sliding out to the Left runs from 0 to -1000, and sliding in to
        // the Left from 1000 to 0.
        startX = 0;
    } else {
        startX = -endX;
        endX = 0;
    }
    // Places the page at its start at once, so an entering page is not seen at its old position
    // first.
    UpdatePosition(0);
}

engine::Due SlideScreenTransition::NextUpdate() const {
    return shouldAnimate ? engine::Due::Now() : engine::Due::Never();
}

bool SlideScreenTransition::CanSkipFrame(double now, long long, float) const {
    // The finishing frame may not be skipped, because it ends the slide and re-enables input.
    return !shouldAnimate || now < timer;
}

void SlideScreenTransition::Update(float) {
    if (!shouldAnimate) return;
    const double now = Now();
    float t = 1;
    if (now < timer) {
        // With 0.1 s left of 0.3 s this gives about 0.67. A slide started with zero seconds goes
        // straight to the else branch and does not divide.
        t = static_cast<float>(1 - (timer - now) / SlideSeconds());
    } else {
        shouldAnimate = false;
        SetResting(true);
        SetInputEnabled(true);
        if (isOutAnimation) GetNode()->SetActive(false);
    }
    UpdatePosition(t);
}

void SlideScreenTransition::UpdatePosition(float t) {
    t = std::clamp(t, 0.f, 1.f);
    engine::Vec3 position = targetTransform->LocalPosition();
    position.x = startX + t * (endX - startX);
    targetTransform->SetLocalPosition(position);
}

}  // namespace tarnel
