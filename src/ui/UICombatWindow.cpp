#include "ui/UICombatWindow.h"

#include "flow/CombatEventDefine.h"

namespace tarnel {

void UICombatWindow::OnWindowCreate() {
    // The score is not shown in this game; the message is heard and ignored.
    _eventGroup.AddListener<CombatEventDefine::ScoreChange>([](const engine::IEventMessage&) {});
}

void UICombatWindow::OnWindowDestroy() {
    _eventGroup.RemoveAllListener();
}

}  // namespace tarnel
