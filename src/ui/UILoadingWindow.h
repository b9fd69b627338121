#pragma once
// Covers the screen while a scene loads, animating "Loading" with a growing
// row of dots.
#include "engine/services/FrameTimer.h"
#include "engine/services/WindowManager.h"

namespace engine {
class Text;
}

namespace tarnel {

class UILoadingWindow : public engine::UIWindow {
  public:
    // Every 0.2 s, the first one period after opening: the engine's timer
    // fires first at its delay, so the delay is one period.
    UILoadingWindow() : _timer(engine::FrameTimer::CreateRepeatTimer(kDotPeriod, kDotPeriod)) {}
    void OnWindowCreate() override;
    void OnWindowRefresh() override;
    void OnWindowUpdate() override;

  private:
    static constexpr float kDotPeriod = 0.2f;

    engine::Text* _info = nullptr;
    int _countdown = 0;
    engine::FrameTimer _timer;
};

}  // namespace tarnel
