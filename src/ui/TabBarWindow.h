#pragma once
// A page of a tab bar. With a transition it slides; without one it only
// shows and hides.
#include "engine/scene/Component.h"
#include "ui/SlideScreenTransition.h"

namespace tarnel {

class TabBarWindow : public engine::Component {
  public:
    using ContentBuilder = void (*)(engine::Node* page);

    // Builds the page's content first if it waits to be built.
    void In(SlideDirection direction);
    void Out(SlideDirection direction);
    // Builds the content now if it waits to be built, else does nothing.
    void BuildContent();

    SlideScreenTransition* transition = nullptr;
    // The page's content, built when the page first slides in: the screen is
    // built again for every room, and most rooms show only the first page.
    // Nothing reads a hidden page that was never shown.
    ContentBuilder contentBuilder = nullptr;
};

}  // namespace tarnel
