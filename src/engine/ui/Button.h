#pragma once
// A clickable control. A press gives a short squeeze (to 95 % and back) unless
// `pressFeedback` is off; the listeners run at once, not after the squeeze.
// Under a mouse pointer it shows hover and, while the button is held, pressed
// by darkening its node.
#include "engine/core/Math.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Clickable {
  public:
    enum class PointerState { Normal, Hovered, Pressed };

    Signal<> onClick;
    bool pressFeedback = true;

    // At rest until a press starts its squeeze.
    Button() { SetResting(true); }

    void SetPointerState(PointerState state);
    PointerState GetPointerState() const { return _pointerState; }

    // Presses the button as a pointer click would (ignored unless interactable).
    void Press();

    void Update(float dt) override;
    Due NextUpdate() const override;
    // The squeeze touches only this node's scale, so a skipped frame plays it as Update would.
    bool CountsFrameTime() const override { return _feedbackLeft > 0; }
    bool CanSkipFrame(double /*now*/, long long /*frame*/, float /*dt*/) const override {
        return true;
    }
    // Every frame of the squeeze, its last included, plays skipped as it would run: a run at once.
    int SkippableFrames(FramesAhead /*ahead*/, float /*dt*/, int max) const override { return max; }
    void SkipFrame(float dt) override { Update(dt); }
    void OnDisable() override;

  protected:
    void OnClick(Vec2 canvasPoint) override;

  private:
    void EndFeedback();

    float _feedbackLeft = 0;  // seconds of squeeze still to play
    Vec3 _restScale{1, 1, 1};
    PointerState _pointerState = PointerState::Normal;
    Color _restColor = Color::White();  // the node's colour before the pointer came
};

}  // namespace engine
