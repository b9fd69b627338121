#pragma once
// Which keyboard keys the game hears. The moves come from the arrows, from
// W A S D by their place on the keyboard (Z Q S D on a French layout), and
// from the keypad's 8 4 2 6 whether or not Num Lock is on.
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

// Key::None for keys the game does not use.
Key KeyFromSdl(const SDL_Keysym& keysym);

}  // namespace engine
