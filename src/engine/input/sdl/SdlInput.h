#pragma once
// Turns SDL events into this frame's Input: the game's keys (SdlKeys) and
// game controllers (SdlGamepads); left-button and finger releases as clicks in
// canvas units; a closed window as a quit request; showing, hiding, focus and
// lost pixels as the window's state.
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlInput {
  public:
    // Handles every pending event. With `wait`, first sleeps until an event
    // arrives or `timeoutMs` passes (forever when negative), so an idle
    // window costs no CPU. Returns
    // true when any event arrived (a resize or expose only wakes the loop).
    static bool Pump(Input& input, const Renderer& renderer, bool wait, int timeoutMs);

  private:
    static void Handle(const SDL_Event& event, Input& input, const Renderer& renderer);
    static void HandleWindowEvent(Uint8 what, Input& input);
};

}  // namespace engine
