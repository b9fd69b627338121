#include "ui/UIManagerWindow.h"

#include "engine/core/Log.h"

namespace tarnel {

void UIManagerWindow::OnWindowCreate() { engine::Log::Info("UIManagerWindow.OnCreate"); }

void UIManagerWindow::OnWindowDestroy() { _eventGroup.RemoveAllListener(); }

}  // namespace tarnel
