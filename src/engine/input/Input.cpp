/*
 * Answers key queries and clears the input state, either the presses of one frame or nearly all of
 * it.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input& Input::Get() {
    static Input input;
    return input;
}

bool Input::GetKeyDown(Key key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

void Input::EndFrame() {
    _keys.clear();
    _clicks.clear();
}

// The window's shown and focused state and a pending redraw are kept.
void Input::Reset() {
    EndFrame();
    _quit = false;
    _pointer.reset();
    _pointerHeld = false;
}

}  // namespace engine
