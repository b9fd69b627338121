/*
 * Drains SDL's event queue into one Input object, translating events into calls on it. Pump takes
 * events one at a time and passes them to Handle, which deals with keys, mouse and fingers itself,
 * hands window events to HandleWindowEvent and leaves the rest to the shared SdlGamepads. Pointer
 * positions go through the renderer's WindowToCanvas before they reach Input.
 */
#include "engine/input/sdl/SdlInput.h"

#include <cmath>

#include "engine/input/sdl/SdlGamepads.h"
#include "engine/input/sdl/SdlKeys.h"

namespace engine {

bool SdlInput::Pump(Input& input, const Renderer& renderer, bool wait, int timeoutMs) {
    SDL_Event event;
    bool any = false;
    // A successful wait has already taken its event off the queue, so it is handled here; the loop
    // below would never see it. On a timeout nothing was taken and the loop runs as usual.
    if (wait && SDL_WaitEventTimeout(&event, timeoutMs)) {
        Handle(event, input, renderer);
        any = true;
    }
    while (SDL_PollEvent(&event)) {
        Handle(event, input, renderer);
        any = true;
    }
    return any;
}

void SdlInput::Handle(const SDL_Event& event, Input& input, const Renderer& renderer) {
    switch (event.type) {
        case SDL_QUIT:
            input.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event, input);
            break;
        // Pixels or textures held by the device are lost in a reset, so even an unchanged scene
        // has to be drawn again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            input.RequestRedraw();
            break;
        case SDL_KEYDOWN:
            if (Key key = KeyFromSdl(event.key.keysym); key != Key::None) input.PressKey(key);
            break;
        case SDL_MOUSEMOTION:
            // A finger leaves no pointer resting over a button.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.MovePointer(renderer.WindowToCanvas(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.HoldPointer(true);
            break;
        case SDL_MOUSEBUTTONUP:
            // Touches arrive again as finger events; count them once.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.HoldPointer(false);
                input.Click(renderer.WindowToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERUP: {
            int width = 0, height = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
                SDL_GetWindowSize(window, &width, &height);
            // Finger positions come as fractions of the window, so 0.5 across a window 400 wide
            // becomes 200. When the window can't be found both sizes stay 0 and the touch is
            // dropped.
            if (width > 0 && height > 0)
                input.Click(renderer.WindowToCanvas(int(std::lround(event.tfinger.x * width)),
                                                    int(std::lround(event.tfinger.y * height))));
            break;
        }
        default:
            SdlGamepads::Get().Handle(event, input);
            break;
    }
}

void SdlInput::HandleWindowEvent(Uint8 what, Input& input) {
    switch (what) {
        case SDL_WINDOWEVENT_CLOSE:
            input.RequestQuit();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            input.SetWindowShown(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            input.SetWindowShown(true);
            input.RequestRedraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input.RequestRedraw();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.SetWindowFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.SetWindowFocused(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // An empty position takes the pointer off the canvas; otherwise its last place would
            // still stand after the mouse has left.
            input.MovePointer(std::nullopt);
            break;
        default:
            break;
    }
}

}  // namespace engine
