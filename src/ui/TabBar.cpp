/*
 * Links a row of tab toggles to the windows they show, matching them by index. The first update
 * numbers the toggles and brings in window 0; after that, OnSelectionChanged slides the old window
 * out and the new one in.
 */
#include "ui/TabBar.h"

#include "engine/scene/Node.h"
#include "ui/TabBarWindow.h"
#include "ui/TabToggle.h"

namespace tarnel {

engine::Due TabBar::NextUpdate() const {
    return _started ? engine::Due::Never() : engine::Due::Now();
}

void TabBar::Update(float) {
    if (!_started) Start();
}

void TabBar::Start() {
    _started = true;
    // Nothing else runs in its updates.
    SetResting(true);
    for (size_t i = 0; i < tabToggles.size(); ++i) {
        tabToggles[i]->tabBar = this;
        tabToggles[i]->index = static_cast<int>(i);
    }
    // Hides every window first, so that the first one alone is brought in below.
    for (TabBarWindow* window : windows) window->GetNode()->SetActive(false);
    currentIndex = 0;
    currentWindow = windows.empty() ? nullptr : windows[0];
    if (currentWindow) currentWindow->In(SlideDirection::Left);
}

void TabBar::OnSelectionChanged(int index) {
    if (index == currentIndex) return;
    // Both windows move the same way: going from tab 1 to tab 3 slides Left, going back slides
    // Right.
    const SlideDirection direction =
        index < currentIndex ? SlideDirection::Right : SlideDirection::Left;
    if (currentWindow) {
        currentWindow->Out(direction);
        currentWindow = nullptr;
    }
    // A tab without a window is allowed: the old window leaves, currentWindow stays null, and the
    // next change has nothing to slide out.
    if (index >= 0 && index < static_cast<int>(windows.size())) {
        currentWindow = windows[static_cast<size_t>(index)];
        currentWindow->In(direction);
    }
    currentIndex = index;
}

}  // namespace tarnel
