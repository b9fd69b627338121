/*
 * Feeds made-up SDL events and key codes through the input layer and checks the game keys, clicks
 * and quit request that come out. Keyboard, mouse and quit events go through SDL's own queue and
 * are read by Pump, which needs the fixture's renderer to turn window points into canvas points.
 * The key and button tables are asked directly, and stick events are handed straight to the
 * gamepad singleton, which remembers the stick between calls.
 */
#include "engine/input/sdl/SdlInput.h"

#include <vector>

#include "engine/input/sdl/SdlGamepads.h"
#include "engine/input/sdl/SdlKeys.h"

#include "SdlTestSupport.h"

namespace engine::testing {
namespace {

using SdlInputTest = OffscreenTest;

// Only the key code is set and the scancode stays 0, so keys sent this way must be recognised by
// their code alone.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A "which" of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
// stands for an ordinary mouse.
void PushRelease(Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST_F(SdlInputTest, EventsBecomeKeysClicksAndQuit) {
    Input input;
    // The queue belongs to the whole process, so events left by opening the window or by another
    // test would otherwise be read as well.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_TAB);  // not a game key
    PushKey(SDLK_RETURN);
    // 100 right of and 200 above the window's centre. As y turns round, the click arrives at (100,
    // 200).
    PushRelease(SDL_BUTTON_LEFT, 540 + 100, 960 - 200);
    PushRelease(SDL_BUTTON_RIGHT, 10, 10);
    PushRelease(SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);  // comes again as a finger
    EXPECT_TRUE(SdlInput::Pump(input, *renderer, false, 0));

    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    // Of the three releases only the plain left one counts; the right button and the touch copy
    // leave no click.
    ASSERT_EQ(input.Clicks().size(), 1u);
    EXPECT_NEAR(input.Clicks()[0].x, 100, 1e-3f);
    EXPECT_NEAR(input.Clicks()[0].y, 200, 1e-3f);
    EXPECT_FALSE(input.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit does not make Pump return false: the result tells that an event came, and the wish to
    // quit is read from the input.
    EXPECT_TRUE(SdlInput::Pump(input, *renderer, true, 100));
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(SdlInputTest, WaitingWithNothingPendingReturnsFalse) {
    Input input;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(SdlInput::Pump(input, *renderer, true, 1));
    EXPECT_FALSE(input.Any());
}

// Carries scancode, key code and modifiers together, since the mapping depends on all three.
SDL_Keysym Keysym(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym keysym{};
    keysym.scancode = code;
    keysym.sym = sym;
    keysym.mod = mod;
    return keysym;
}

TEST(SdlInputKeys, GameKeysMapAndOthersAreIgnored) {
    struct Case {
        SDL_Keysym keysym;
        Key key;
    };
    // Modifiers can change or cancel a key: Return alone is Enter, with left Alt it is Fullscreen,
    // and W with Ctrl gives nothing.
    const Case cases[] = {
        {Keysym(SDL_SCANCODE_UP, SDLK_UP), Key::Up},
        {Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), Key::Down},
        {Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), Key::Left},
        {Keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), Key::Right},
        {Keysym(SDL_SCANCODE_W, SDLK_w), Key::Up},
        {Keysym(SDL_SCANCODE_A, SDLK_a), Key::Left},
        {Keysym(SDL_SCANCODE_S, SDLK_s), Key::Down},
        {Keysym(SDL_SCANCODE_D, SDLK_d), Key::Right},
        // The place on the keyboard counts, not the letter: French Z Q S D.
        {Keysym(SDL_SCANCODE_W, SDLK_z), Key::Up},
        {Keysym(SDL_SCANCODE_A, SDLK_q), Key::Left},
        {Keysym(SDL_SCANCODE_Q, SDLK_a), Key::None},
        // The keypad, with Num Lock on and off.
        {Keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Key::Up},
        {Keysym(SDL_SCANCODE_KP_2, SDLK_DOWN), Key::Down},
        {Keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), Key::Left},
        {Keysym(SDL_SCANCODE_KP_6, SDLK_RIGHT), Key::Right},
        {Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Key::Escape},
        {Keysym(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), Key::Escape},
        {Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), Key::Enter},
        {Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Key::Enter},
        {Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), Key::Space},
        // The window's own keys, which are not Enter.
        {Keysym(SDL_SCANCODE_F11, SDLK_F11), Key::Fullscreen},
        {Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), Key::Fullscreen},
        // Shortcuts of other programs are not moves.
        {Keysym(SDL_SCANCODE_W, SDLK_w, KMOD_LCTRL), Key::None},
        {Keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), Key::None},
        {Keysym(SDL_SCANCODE_TAB, SDLK_TAB), Key::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyFromSdl(c.keysym), c.key)
            << SDL_GetScancodeName(c.keysym.scancode) << " / " << SDL_GetKeyName(c.keysym.sym);
}

// Button X stands for those without a meaning, which must give None and not some default key.
TEST(SdlGamepadButtons, DpadMovesAConfirmsBGoesBack) {
    const std::pair<SDL_GameControllerButton, Key> cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::Escape},
        {SDL_CONTROLLER_BUTTON_X, Key::None},
    };
    for (auto [button, key] : cases)
        EXPECT_EQ(SdlGamepads::KeyFromButton(Uint8(button)), key) << button;
}

TEST(SdlGamepadStick, APushMovesOnceUntilTheStickComesBack) {
    Input input;
    // Sends one stick event, notes which of the four directions it pressed and ends the frame, so
    // a press is not seen again by the next call.
    auto axis = [&](SDL_GameControllerAxis which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        // The same id in each event makes them all count as one controller.
        e.caxis.which = 7;
        e.caxis.axis = Uint8(which);
        e.caxis.value = value;
        SdlGamepads::Get().Handle(e, input);
        std::vector<Key> pressed;
        for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right})
            if (input.GetKeyDown(k)) pressed.push_back(k);
        input.EndFrame();
        return pressed;
    };
    using V = std::vector<Key>;
    // The calls below form one sequence and cannot be reordered, as each result depends on where
    // the stick was before. 20000 is far enough for a push, 12000 is too near the centre for a new
    // one but too far for a release.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), V{Key::Right});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), V{});  // still the same push
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000), V{});  // between the thresholds: held
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), V{});  // so this is no new push
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), V{});      // back to the centre
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), V{Key::Right});
    // The side changes without a stop at the centre, and that alone makes a new push.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), V{Key::Left});  // straight across
    // The x axis is still held left here, so the two axes must be remembered apart.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, -20000), V{Key::Up});    // y grows downwards
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), V{Key::Down});
    // The left stick is still held left and down when the test ends, and the singleton keeps that
    // for any later test using the same id.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), V{});  // the right stick does not move
}

}  // namespace
}  // namespace engine::testing
