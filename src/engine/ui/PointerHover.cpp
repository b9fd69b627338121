/*
 * Carries the hovered button from one call to the next, so that the button the pointer leaves is
 * put back to Normal before the new one is marked.
 */
#include "engine/ui/PointerHover.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
struct Hovered {
    Button* button = nullptr;
    std::weak_ptr<int> life;  // the button's node; expired once it is destroyed
};

Hovered& Current() {
    static Hovered hovered;
    return hovered;
}

Button* ButtonUnder(const Input& input) {
    if (!input.Pointer()) return nullptr;
    auto* button = dynamic_cast<Button*>(ControlAt(*input.Pointer()));
    // A button that stops being interactable counts as not under the pointer, so it loses its
    // hover look on the next call.
    return button && button->IsInteractable() ? button : nullptr;
}
}  // namespace

void UpdatePointerStates(const Input& input) {
    Hovered& current = Current();
    Button* under = ButtonUnder(input);
    // The raw pointer may dangle once its node is destroyed, so `life` is checked before the
    // button is used.
    if (current.button && current.button != under && !current.life.expired())
        current.button->SetPointerState(Button::PointerState::Normal);
    current = {under, under ? std::weak_ptr<int>(under->GetNode()->Life()) : std::weak_ptr<int>()};
    if (under)
        under->SetPointerState(input.PointerHeld() ? Button::PointerState::Pressed
                                                   : Button::PointerState::Hovered);
}

}  // namespace engine
