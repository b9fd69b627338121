#pragma once
// A page of a tab bar. With a transition it slides; without one it only
// shows and hides.
#include "engine/scene/Component.h"
#include "ui/SlideScreenTransition.h"

namespace tarnel {

class TabBarWindow : public engine::Component {
  public:
    void In(SlideDirection direction);
    void Out(SlideDirection direction);

    SlideScreenTransition* transition = nullptr;
};

}  // namespace tarnel
