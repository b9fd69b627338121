#pragma once
// The settings page's text size, reduced-motion and fight odds controls.
// They write the stored settings, not the player record, so they sit beside
// the page's own component; like it, they show the current values each time the page is
// shown, before their handlers are bound, and every change counts at once.
#include "engine/scene/Component.h"

namespace engine {
class Dropdown;
class Toggle;
}  // namespace engine

namespace tarnel {

class UIStoredSettings : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    // Options in the order of Accessibility::TextSizes.
    engine::Dropdown* textSizeDropdown = nullptr;
    engine::Toggle* reducedMotionToggle = nullptr;
    engine::Toggle* fightOddsToggle = nullptr;
};

}  // namespace tarnel
