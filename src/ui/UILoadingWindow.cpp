/*
 * Animates the loading text: a refresh starts the row of dots over, and each timer tick adds one
 * until it wraps.
 */
#include "ui/UILoadingWindow.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace tarnel {

void UILoadingWindow::OnWindowCreate() {
    engine::Node* info = GetNode()->Find("info");
    _info = info ? info->GetComponent<engine::Text>() : nullptr;
}

void UILoadingWindow::OnWindowRefresh() {
    if (_info) _info->SetText("Loading");
    _timer.Reset();
    _countdown = 0;
}

void UILoadingWindow::OnWindowUpdate() {
    if (!_timer.Update(engine::Engine::DeltaTime())) return;
    // Counts 0 to 6: after six dots the next step would be 7, so the row is empty again.
    _countdown = _countdown + 1 == 7 ? 0 : _countdown + 1;
    if (_info) _info->SetText("Loading" + std::string(static_cast<size_t>(_countdown), '.'));
}

}  // namespace tarnel
