#pragma once
// What the program needs of SDL: the game's window with its sound and events,
// the offscreen picture and the error box. The SDL side (app/sdl/SdlShell)
// is a module of its own that only runs with a window or a picture load, so
// headless runs start without the SDL libraries.
#include <memory>
#include <string>

namespace engine {
class Audio;
class Input;
class Renderer;
}  // namespace engine

namespace tarnel {

// The open window; closing it stores its place and stops SDL.
class ShellWindow {
  public:
    virtual ~ShellWindow() = default;
    virtual engine::Renderer& Renderer() = 0;
    virtual engine::Audio& Audio() = 0;
    // Gives the window the game's icon; the sprite catalogue must be loaded.
    virtual void SetIcon() = 0;
    // Sleeps until an event arrives or `timeoutMs` passes (forever when
    // negative), then turns the pending events into this frame's input.
    virtual void Pump(engine::Input& input, int timeoutMs) = 0;
    // The window's own keys of this frame: full screen on F11 and Alt+Enter.
    virtual void OnInput(const engine::Input& input) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    // Starts SDL with video and sound and opens the window where the player
    // left it, full screen when asked (`fullscreen`), refused (`windowed`) or
    // last left so; null, with an error line, when it cannot.
    virtual std::unique_ptr<ShellWindow> OpenWindow(bool fullscreen, bool windowed) = 0;
    // Draws the scene offscreen into a PNG, starting SDL for it when no
    // window runs; false when it could not be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // A modal error box; false when none could be shown.
    virtual bool ShowErrorBox(const std::string& title, const std::string& message) = 0;

    // The shell from its module, loaded on the first call; null, with
    // `error` saying why, when the module cannot be used.
    static Shell* Load(std::string& error);
};

}  // namespace tarnel

// The SDL module's entry.
extern "C" tarnel::Shell* tarnel_sdl_shell();
