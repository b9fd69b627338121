#pragma once
// Starts SDL and its helper libraries for the life of this object: the video
// and game controller subsystems only for a window, SDL_ttf and SDL_image (PNG) always, and the
// audio subsystem when sound is wanted. Without a display use the offscreen
// renderer; SDL_VIDEODRIVER=dummy works for that too.
#include <sys/types.h>

#include <string>

namespace engine {

// A modal error box (works before SDL starts); false when none could be shown.
bool ShowErrorBox(const std::string& title, const std::string& message);

struct SdlSystemOptions {
    bool video = false;
    bool audio = false;
    // The window class (X11) and app id (Wayland) by which desktops match the
    // window to its desktop entry; empty leaves SDL's default, the program name.
    const char* appId = "";
};

class SdlSystem {
  public:
    explicit SdlSystem(const SdlSystemOptions& options);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // False when SDL or SDL_ttf could not start (an error line says why).
    bool Ok() const { return _ok; }
    bool HasAudio() const { return _audio; }
    // The system's OpenGL rasterises on the processor (Mesa's llvmpipe,
    // softpipe or swrast: no graphics driver for this display). Asked for a
    // window by a child process started before SDL, so this one never loads
    // OpenGL when it is not going to use it; the first call waits for it.
    bool SoftwareOpenGl();

  private:
    bool _ok = false;
    pid_t _probe = -1;  // the asking child until its answer is in
    bool _softwareOpenGl = false;
    bool _ttf = false;
    bool _image = false;
    bool _audio = false;
};

}  // namespace engine
