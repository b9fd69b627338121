#include "engine/ui/Button.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
constexpr float kFeedbackSeconds = 0.12f;
constexpr float kPressedScale = 0.95f;
constexpr float kPi = 3.14159265f;
}  // namespace

void Button::Press() {
    Click(RectWorldCenter(*GetNode()));
}

void Button::OnClick(Vec2 /*canvasPoint*/) {
    if (pressFeedback) {
        // A second press while squeezed keeps the scale it started from.
        if (_feedbackLeft <= 0) _restScale = GetNode()->LocalScale();
        _feedbackLeft = kFeedbackSeconds;
    }
    onClick.Invoke();
}

Due Button::NextUpdate() const {
    return _feedbackLeft > 0 ? Due::Now() : Due::Never();
}

void Button::Update(float dt) {
    if (_feedbackLeft <= 0) return;
    _feedbackLeft -= dt;
    if (_feedbackLeft <= 0) {
        EndFeedback();
        return;
    }
    float progress = 1 - _feedbackLeft / kFeedbackSeconds;
    float squeeze = 1 - (1 - kPressedScale) * std::sin(progress * kPi);
    GetNode()->SetLocalScale(_restScale * squeeze);
}

void Button::OnDisable() {
    if (_feedbackLeft > 0) EndFeedback();
}

void Button::EndFeedback() {
    _feedbackLeft = 0;
    GetNode()->SetLocalScale(_restScale);
}

}  // namespace engine
