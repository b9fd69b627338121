#pragma once
// Toggles of which at most one is on. Without `allowSwitchOff` exactly one is
// on: the first toggle to join is turned on (silently) when none is, and the
// one that is on cannot be turned off except through SetAllTogglesOff.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off, with their notifications.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

    void OnDestroy() override;

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void EnsureOneOn();

    std::vector<Toggle*> _toggles;
};

}  // namespace engine
