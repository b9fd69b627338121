#pragma once
// The root window, opened once by the game flow and kept for the whole run.
// It alone receives the popup messages.
#include "engine/services/EventBus.h"
#include "engine/services/WindowManager.h"

namespace tarnel {

class UIManagerWindow : public engine::UIWindow {
public:
    void OnWindowCreate() override;
    void OnWindowDestroy() override;

private:
    engine::EventGroup _eventGroup;
};

}  // namespace tarnel
