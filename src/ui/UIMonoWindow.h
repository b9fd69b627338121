#pragma once
// Base of the popup panels that grow in from the centre over a dimmed
// screen and shrink away before going back to their pool.
#include "board/PoolEntityBehaviour.h"

namespace engine {
class Node;
}

namespace tarnel {

class UIMonoWindow : public PoolEntityBehaviour {
  public:
    // Centres the panel, grows it from nothing, then dims the screen behind it.
    void FadeShow();
    // Clears the dim, shrinks the panel, then gives it back to its pool. A
    // second call while hiding is ignored, so a double press answers once.
    void FadeHide();
    bool IsHiding() const { return _hiding; }

    // The dimming background image, and the rectangle the animations scale.
    engine::Node* bg = nullptr;
    engine::Node* panel = nullptr;

  private:
    bool _hiding = false;
};

}  // namespace tarnel
