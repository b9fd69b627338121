/*
 * Maps an SDL key press to one of the game's keys in two lookups: by physical place for the letter
 * and keypad moves, then by the key's meaning under the current layout for the others. Held
 * modifiers are checked before either, and let through only the fullscreen shortcuts.
 */
#include "engine/input/sdl/SdlKeys.h"

namespace engine {

namespace {
Key KeyFromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_KP_8:
            return Key::Up;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_KP_2:
            return Key::Down;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_KP_4:
            return Key::Left;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_KP_6:
            return Key::Right;
        default:
            return Key::None;
    }
}

Key KeyFromKeycode(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the Android back button
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return (modifiers & KMOD_ALT) ? Key::Fullscreen : Key::Enter;
        case SDLK_F11:
            return Key::Fullscreen;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return Key::None;
    }
}
}  // namespace

Key KeyFromSdl(const SDL_Keysym& keysym) {
    // Moves with Ctrl or Alt held are someone else's shortcuts.
    if (keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return KeyFromKeycode(keysym.sym, keysym.mod) == Key::Fullscreen ? Key::Fullscreen
                                                                         : Key::None;
    // The place goes first: on a French layout the key left of S has scancode A and moves left,
    // although its keycode is Q. With Num Lock off, keypad 8 still matches here.
    Key key = KeyFromScancode(keysym.scancode);
    return key != Key::None ? key : KeyFromKeycode(keysym.sym, keysym.mod);
}

}  // namespace engine
