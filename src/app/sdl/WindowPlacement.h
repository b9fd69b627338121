#pragma once
// Where the game's window opens and how it leaves: sized to the display it
// opens on (portrait 9:16 within 90 % of the usable height, and of the usable
// width), or where the player last left it when that place is still on a
// display; F11 and Alt+Enter switch full screen; the window's size, place and
// full-screen state are stored in the prefs when the game ends.
#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace tarnel {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The portrait window that fits `usable`, centred in it.
WindowRect FitPortrait(const WindowRect& usable);
// `saved` when its centre lies in one of the usable areas and it is neither
// tiny nor larger than that area; otherwise the fit to the first area.
WindowRect PlaceWindow(const WindowRect& saved, const std::vector<WindowRect>& usableAreas);

class WindowPlacement {
  public:
    // The options for the window: fit or remembered, and full screen when
    // asked (`fullscreen`), refused (`windowed`) or last left so.
    static engine::WindowOptions Options(bool fullscreen, bool windowed);

    explicit WindowPlacement(SDL_Window* window);
    // Stores the place for the next start.
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;

    // Switches full screen on the window's key of this frame.
    void OnInput(const engine::Input& input);
    void ToggleFullscreen();

  private:
    bool IsFullscreen() const;
    // The window's size and place while not full screen.
    void NoteWindowedRect();

    SDL_Window* _window;
    WindowRect _windowed;
};

}  // namespace tarnel
