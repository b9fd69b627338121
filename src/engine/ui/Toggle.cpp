/*
 * Holds the on/off state and keeps its graphic, its group and its listeners in step with it, with
 * clicks and setters both going through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    if (_group) _group->Unregister(this);
    // Set before Register, which may turn this toggle on and so needs the link.
    _group = group;
    if (_group) _group->Register(this);
}

void Toggle::SetGraphic(Node* graphic) {
    _graphic = NodeHandle(graphic);
    ShowGraphic();
}

void Toggle::OnClick(Vec2 /*canvasPoint*/) {
    SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
    // The last toggle on in a strict group stays on.
    if (!on && _isOn && _group && !_group->allowSwitchOff) return;
    if (on == _isOn) return;
    _isOn = on;
    ShowGraphic();
    // The group's other toggles go off first, so this toggle's listeners run after theirs.
    if (on && _group) _group->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Node* graphic = _graphic.Get()) graphic->SetActive(_isOn);
}

}  // namespace engine
