#pragma once
// The game's icon, drawn from its own art: the hero on a legendary card
// frame. The desktop icons are rendered from it at build time, and the
// window shows it as its own icon.
#include <SDL.h>

#include "engine/render/sdl/SdlRenderer.h"

namespace tarnel {

// Draws the icon `size` canvas units square around the canvas centre, on a
// clear canvas, as one frame.
void DrawAppIcon(engine::SdlRenderer& offscreen, int size);
// Gives the window the icon; the sprite catalogue must be loaded.
void SetWindowIcon(SDL_Window* window);

}  // namespace tarnel
