#pragma once
// A button that cannot be pressed is drawn greyed, so the player sees why
// nothing happens.
namespace engine {
class Button;
}

namespace tarnel::ui {

void SetInteractable(engine::Button* button, bool interactable);

}  // namespace tarnel::ui
