#include "ui/TabBarWindow.h"

#include "engine/scene/Node.h"

namespace tarnel {

void TabBarWindow::In(SlideDirection direction) {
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

}  // namespace tarnel
