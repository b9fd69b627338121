/*
 * Keeps the member toggles exclusive: when one turns on, it clears the rest. Groups and toggles
 * point at each other without ownership, so both sides unlink on destruction.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : _toggles) {
        if (other == toggle || !other->_isOn) continue;
        // Written directly because Set(false) would refuse in a strict group.
        other->_isOn = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Switch-off is allowed for the length of the loop, then the earlier setting is restored.
    bool strict = !allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* toggle : _toggles) toggle->Set(false, notify);
    allowSwitchOff = !strict;
}

void ToggleGroup::OnDestroy() {
    // Stops a toggle that outlives the group from calling Unregister on it.
    for (Toggle* toggle : _toggles) toggle->_group = nullptr;
    _toggles.clear();
}

void ToggleGroup::Register(Toggle* toggle) {
    _toggles.push_back(toggle);
    if (toggle->IsOn())
        NotifyToggleOn(toggle);
    else
        EnsureOneOn();
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::EnsureOneOn() {
    if (allowSwitchOff || _toggles.empty() || AnyTogglesOn()) return;
    _toggles.front()->SetIsOnWithoutNotify(true);
}

}  // namespace engine
