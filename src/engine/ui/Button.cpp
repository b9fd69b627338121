/*
 * Runs two separate effects on the button's node: the press squeeze, which OnClick starts and
 * Update plays out on the scale, and the pointer tint, which SetPointerState applies to the colour
 * at once. Each remembers the rest value it departs from, and OnDisable puts both back.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
constexpr float kFeedbackSeconds = 0.12f;
constexpr float kPressedScale = 0.95f;
constexpr float kHoveredShade = 0.85f, kPressedShade = 0.7f;
}  // namespace

void Button::SetPointerState(PointerState state) {
    if (state == _pointerState) return;
    Node* node = GetNode();
    // Read only on leaving Normal, when the colour is still undarkened. Reading it again between
    // Hovered and Pressed would compound the shades: 0.85 * 0.7 gives 0.595.
    if (_pointerState == PointerState::Normal) _restColor = node->GetColor();
    _pointerState = state;
    const float shade = state == PointerState::Pressed   ? kPressedShade
                        : state == PointerState::Hovered ? kHoveredShade
                                                         : 1.f;
    node->SetColor(
        {_restColor.r * shade, _restColor.g * shade, _restColor.b * shade, _restColor.a});
}

void Button::Press() {
    Click(RectWorldCenter(*GetNode()));
}

void Button::OnClick(Vec2 /*canvasPoint*/) {
    if (pressFeedback) {
        // A second press while squeezed keeps the scale it started from.
        if (_feedbackLeft <= 0) _restScale = GetNode()->LocalScale();
        _feedbackLeft = kFeedbackSeconds;
        SetResting(false);
    }
    // Last, so a listener that disables the button finds the squeeze already started and OnDisable
    // can end it.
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
    // Half a sine wave: with 0.06 s left, progress is 0.5 and the scale is 0.95 of rest.
    float squeeze = 1 - (1 - kPressedScale) * std::sin(progress * kPi);
    GetNode()->SetLocalScale(_restScale * squeeze);
}

void Button::OnDisable() {
    if (_feedbackLeft > 0) EndFeedback();
    SetPointerState(PointerState::Normal);
}

void Button::EndFeedback() {
    _feedbackLeft = 0;
    SetResting(true);
    GetNode()->SetLocalScale(_restScale);
}

}  // namespace engine
