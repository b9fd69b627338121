#include "engine/input/sdl/SdlGamepads.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Half-way out counts as a push; a quarter of the way back in frees the axis.
constexpr int kPushed = 16384;
constexpr int kReleased = 8192;

// The direction an axis value pushes to, keeping `held` between the two thresholds.
Key AxisDirection(int value, Key negative, Key positive, Key held) {
    if (value <= -kPushed) return negative;
    if (value >= kPushed) return positive;
    if (value > -kReleased && value < kReleased) return Key::None;
    return held;
}
}  // namespace

SdlGamepads& SdlGamepads::Get() {
    static SdlGamepads pads;
    return pads;
}

SdlGamepads::~SdlGamepads() {
    // SDL may already be shut down at process exit; it frees its pads itself then.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
}

Key SdlGamepads::KeyFromButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:  // the menu: on the board, the quit question
            return Key::Escape;
        default:
            return Key::None;
    }
}

bool SdlGamepads::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (Key key = KeyFromButton(event.cbutton.button); key != Key::None)
                input.PressKey(key);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            OnAxis(event.caxis, input);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("Cannot open the game controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL announces pads present at start-up once more when the subsystem starts.
    if (!_pads.emplace(id, pad).second) {
        SDL_GameControllerClose(pad);
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::Close(SDL_JoystickID id) {
    _sticks.erase(id);
    auto it = _pads.find(id);
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    Log::Info("Game controller disconnected");
}

void SdlGamepads::OnAxis(const SDL_ControllerAxisEvent& axis, Input& input) {
    Stick& stick = _sticks[axis.which];
    Key* held = nullptr;
    Key now = Key::None;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        held = &stick.x;
        now = AxisDirection(axis.value, Key::Left, Key::Right, stick.x);
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y axis grows downwards.
        held = &stick.y;
        now = AxisDirection(axis.value, Key::Up, Key::Down, stick.y);
    } else {
        return;
    }
    if (now != Key::None && now != *held) input.PressKey(now);
    *held = now;
}

}  // namespace engine
