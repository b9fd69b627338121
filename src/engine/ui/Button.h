#pragma once
// A clickable control. A press gives a short squeeze (to 95 % and back) unless
// `pressFeedback` is off; the listeners run at once, not after the squeeze.
#include "engine/core/Math.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Clickable {
  public:
    Signal<> onClick;
    bool pressFeedback = true;

    // Presses the button as a pointer click would (ignored unless interactable).
    void Press();

    void Update(float dt) override;
    Due NextUpdate() const override;
    void OnDisable() override;

  protected:
    void OnClick(Vec2 canvasPoint) override;

  private:
    void EndFeedback();

    float _feedbackLeft = 0;  // seconds of squeeze still to play
    Vec3 _restScale{1, 1, 1};
};

}  // namespace engine
