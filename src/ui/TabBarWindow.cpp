#include "ui/TabBarWindow.h"

#include <utility>

#include "engine/scene/Node.h"

namespace tarnel {

void TabBarWindow::In(SlideDirection direction) {
    BuildContent();
    if (transition)
        transition->In(direction);
    else
        GetNode()->SetActive(true);
}

void TabBarWindow::Out(SlideDirection direction) {
    if (transition)
        transition->Out(direction);
    else
        GetNode()->SetActive(false);
}

void TabBarWindow::BuildContent() {
    if (!contentBuilder) return;
    // Cleared first: a builder may ask for the page to be shown.
    const ContentBuilder build = std::exchange(contentBuilder, nullptr);
    build(GetNode());
}

}  // namespace tarnel
