#pragma once
// Game controllers through SDL's game controller interface: the d-pad and the
// left stick move, A confirms (Enter), B, Back and Start go back (Escape).
// Pads are opened as they are plugged in and closed as they are pulled out. A
// stick push counts once, like a key press: it must come back near the centre
// before it moves again.
#include <SDL.h>

#include <unordered_map>

#include "engine/input/Input.h"

namespace engine {

class SdlGamepads {
  public:
    static SdlGamepads& Get();
    ~SdlGamepads();

    // True when the event was a controller's.
    bool Handle(const SDL_Event& event, Input& input);
    size_t OpenCount() const { return _pads.size(); }

    static Key KeyFromButton(Uint8 button);

  private:
    struct Stick {
        Key x = Key::None, y = Key::None;  // the direction each axis is pushed to
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void OnAxis(const SDL_ControllerAxisEvent& axis, Input& input);

    std::unordered_map<SDL_JoystickID, SDL_GameController*> _pads;
    std::unordered_map<SDL_JoystickID, Stick> _sticks;
};

}  // namespace engine
