#include "engine/render/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlSystem::SdlSystem(const SdlSystemOptions& options) {
    // SDL reads these from the environment only, when video starts; a class
    // the player set there stays.
    if (options.appId && *options.appId) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", options.appId, 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId, 0);
    }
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
