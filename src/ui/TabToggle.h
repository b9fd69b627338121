#pragma once
// One tab button of a tab bar. Selected, its icon hops up and grows and the
// bar switches to its page; not selected, the icon sits back, greyed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace tarnel {

class TabBar;

class TabToggle : public engine::Component {
  public:
    // Finds the Toggle on its node (add that first) and listens to it.
    void OnCreate() override;
    // Shows the toggle's state each time the tab becomes active.
    void OnEnable() override;
    void OnValueChanged(bool isOn);

    TabBar* tabBar = nullptr;
    engine::Image* image = nullptr;
    // The tint that stands in for a grey material while the tab is off.
    engine::Color imageGreyMaterial = engine::Color::Rgb(120, 120, 128);
    engine::Toggle* toggle = nullptr;
    int index = 0;
};

}  // namespace tarnel
