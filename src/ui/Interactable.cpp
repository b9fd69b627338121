/*
 * Changes a button's press state and its tint in one step, so that the two agree.
 */
#include "ui/Interactable.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace tarnel::ui {

namespace {
constexpr engine::Color kGreyed = engine::Color::Rgb(110, 110, 118);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    // Enabling resets the node to white, so a colour set on it earlier is lost.
    button->GetNode()->SetColor(interactable ? engine::Color::White() : kGreyed);
}

}  // namespace tarnel::ui
