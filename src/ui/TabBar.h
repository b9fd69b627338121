#pragma once
// Switches between tab pages with a horizontal slide: a tab further right
// sends the old page out to the left and brings the new one in from the
// right; a tab further left mirrors this. Exactly one page is current.
#include <vector>

#include "engine/scene/Component.h"

namespace tarnel {

class TabBarWindow;
class TabToggle;

class TabBar final : public engine::Component {
  public:
    void OnSelectionChanged(int index);
    // The start-up runs in the first update, once the builder has filled the
    // fields: every page hidden, then page 0 slides in from the right.
    void Update(float dt) override;
    engine::Due NextUpdate() const override;

    std::vector<TabToggle*> tabToggles;
    std::vector<TabBarWindow*> windows;
    TabBarWindow* currentWindow = nullptr;
    int currentIndex = 0;

  private:
    void Start();
    bool _started = false;
};

}  // namespace tarnel
