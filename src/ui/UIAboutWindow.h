#pragma once
// A few lines about the game over the home screen; a press anywhere closes it.
#include "engine/services/WindowManager.h"

namespace tarnel {

class UIAboutWindow : public engine::UIWindow {
  public:
    static constexpr const char* Location = "UIAbout";

    void OnWindowCreate() override;
    void OnClicMaskBtn();
};

}  // namespace tarnel
