#pragma once
// Keeps the hover and pressed look on the one button under the mouse
// pointer, the one a click there would reach. Run once a frame after the
// input is in.
namespace engine {

class Input;

void UpdatePointerStates(const Input& input);

}  // namespace engine
