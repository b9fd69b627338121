/*
 * Closes the about window when its mask node is pressed; without such a node nothing is wired.
 */
#include "ui/UIAboutWindow.h"

#include "engine/ui/Button.h"

namespace tarnel {

void UIAboutWindow::OnWindowCreate() {
    if (engine::Node* mask = GetNode()->Find("mask"))
        mask->GetComponent<engine::Button>()->onClick.AddListener([this] { OnClicMaskBtn(); });
}

void UIAboutWindow::OnClicMaskBtn() {
    engine::WindowManager::Get().CloseWindow<UIAboutWindow>();
}

}  // namespace tarnel
