#pragma once
// The window over the board during a run.
#include "engine/services/EventBus.h"
#include "engine/services/WindowManager.h"

namespace tarnel {

class UICombatWindow : public engine::UIWindow {
  public:
    void OnWindowCreate() override;
    void OnWindowDestroy() override;

  private:
    engine::EventGroup _eventGroup;
};

}  // namespace tarnel
