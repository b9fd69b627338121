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
    UILoadingWindow() : _timer(engine::FrameTimer::CreateRepeatTimer(0, 0.2f)) {}
    void OnWindowCreate() override;
    void OnWindowRefresh() override;
    void OnWindowUpdate() override;

  private:
    engine::Text* _info = nullptr;
    int _countdown = 0;
    engine::FrameTimer _timer;
};

}  // namespace tarnel
