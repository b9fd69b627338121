#include "engine/render/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool NamesSoftwareRasteriser(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

// In the child: starts video, opens an OpenGL context on a hidden window and
// exits with 1 when its renderer is a software one.
[[noreturn]] void ProbeOpenGl() {
    constexpr unsigned kGlRenderer = 0x1F01;
    bool software = false;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        software = name && NamesSoftwareRasteriser(reinterpret_cast<const char*>(name));
    }
    ::_exit(software ? 1 : 0);
}

}  // namespace

bool SdlSystem::SoftwareOpenGl() {
    if (_probe <= 0) return _softwareOpenGl;
    // A child that fails or is silent for two seconds counts as a graphics driver.
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 200 && !ended; ++waited) {
        ended = ::waitpid(_probe, &status, WNOHANG) == _probe;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(_probe, SIGKILL);
        ::waitpid(_probe, &status, 0);
    }
    _probe = 0;
    _softwareOpenGl = ended && WIFEXITED(status) && WEXITSTATUS(status) == 1;
    return _softwareOpenGl;
}

SdlSystem::SdlSystem(const SdlSystemOptions& options) {
    // SDL reads these from the environment only, when video starts; a class
    // the player set there stays.
    if (options.appId && *options.appId) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", options.appId, 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId, 0);
    }
    // Before SDL starts any thread, so the child is a plain copy; it asks
    // while SDL starts here.
    if (options.video) _probe = ::fork();
    if (_probe == 0) ProbeOpenGl();
    Uint32 subsystems = SDL_INIT_EVENTS | (options.video ? SDL_INIT_VIDEO : 0);
    if (SDL_Init(subsystems) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return;
    }
    _ttf = TTF_Init() == 0;
    if (!_ttf) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    _image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!_image) Log::Warning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    // Controllers only matter to a window; one that cannot start leaves the keyboard.
    if (options.video && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    if (options.audio) {
        _audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_audio) Log::Warning(std::string("No audio: ") + SDL_GetError());
    }
    _ok = true;
}

SdlSystem::~SdlSystem() {
    SoftwareOpenGl();  // no child left behind
    if (_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_image) IMG_Quit();
    if (_ttf) TTF_Quit();
    SDL_Quit();
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace engine
