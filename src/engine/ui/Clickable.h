#pragma once
// The base of the controls a pointer click reaches: Button, Toggle, Slider
// and Dropdown. DispatchClick hands the click to the top-most one.
#include "engine/core/Math.h"
#include "engine/input/InputJournal.h"
#include "engine/scene/Component.h"

namespace engine {

class Clickable : public Component {
  public:
    bool interactable = true;
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // A click at a canvas point inside the node's rect; ignored unless interactable.
    void Click(Vec2 canvasPoint) {
        if (!IsInteractable()) return;
        InputJournal::Press(*this, canvasPoint);
        OnClick(canvasPoint);
    }

  protected:
    virtual void OnClick(Vec2 canvasPoint) = 0;
};

}  // namespace engine
