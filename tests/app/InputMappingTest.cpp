/*
 * Feeds made-up SDL key, pad button and stick events to the game and checks which square the hero
 * ends on. Each case pushes its event into SDL's own queue, has SdlInput::Pump carry it to
 * engine::Input, lets a second of game time pass and reads the hero's position. SDL's queue and
 * the Input object are shared by the whole process, so the fixture clears the one before a case
 * and recentres the stick after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "../board/EmptyBoard.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"

namespace tarnel {
namespace {

// The scancode names the physical key and sym what it means under the current layout and locks.
// They are set apart because they can disagree, as for keypad 8 without Num Lock, which arrives as
// SDLK_UP.
SDL_Event KeyDown(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // The same pad id as in PadStick, so buttons and sticks appear to come from one device.
    e.cbutton.which = 3;
    e.cbutton.button = Uint8(button);
    return e;
}

// SDL axis values run from -32768 to 32767 and the vertical one grows downwards, while y on the
// board grows upwards: a push up is -30000 and leads to y 2.
SDL_Event PadStick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

struct MoveCase {
    // Also becomes the test's name, so it must be unique and hold only letters and digits.
    const char* what;
    SDL_Event event;
    engine::Vec2 heroAfter;
};

class SdlEventsOnTheBoard : public BoardTest, public ::testing::WithParamInterface<MoveCase> {
  protected:
    void SetUp() override {
        // SDL's event queue must exist before it can be flushed, and the flush must come before
        // the board starts, or leftover events could move the hero.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        BoardTest::SetUp();
    }
    void TearDown() override {
        // The stick must be back at the centre for the next case's push to count.
        for (auto axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY})
            Inject(PadStick(axis, 0));
        // Comes last, since the stick events above still need the queue.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // The event goes through SDL's queue and the back end, as a player's would.
    engine::Vec2 MoveWith(SDL_Event event) {
        Inject(event);
        // Gives the step time to finish before the position is read.
        game.Seconds(1);
        return HeroAt();
    }
    void Inject(SDL_Event event) {
        // SDL copies the event into its queue, so passing the address of a parameter is fine.
        SDL_PushEvent(&event);
        engine::SdlInput::Pump(engine::Input::Get(), game.renderer, false, 0);
    }
};

TEST_P(SdlEventsOnTheBoard, TakeTheSameStepAsTheirArrowKey) {
    EXPECT_EQ(MoveWith(GetParam().event), GetParam().heroAfter) << GetParam().what;
}

// The hero starts at (1, 1).
const engine::Vec2 kUp{1, 2}, kDown{1, 0}, kLeft{0, 1}, kRight{2, 1}, kStill{1, 1};

// The last two cases expect no move: D with Ctrl held is not a step, nor is a pad button without a
// direction.
INSTANTIATE_TEST_SUITE_P(
    Bindings, SdlEventsOnTheBoard,
    ::testing::Values(MoveCase{"ArrowRight", KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT), kRight},
                      MoveCase{"D", KeyDown(SDL_SCANCODE_D, SDLK_d), kRight},
                      MoveCase{"Keypad6", KeyDown(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM), kRight},
                      MoveCase{"DpadRight", PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), kRight},
                      MoveCase{"StickRight", PadStick(SDL_CONTROLLER_AXIS_LEFTX, 30000), kRight},
                      MoveCase{"ArrowUp", KeyDown(SDL_SCANCODE_UP, SDLK_UP), kUp},
                      MoveCase{"W", KeyDown(SDL_SCANCODE_W, SDLK_w), kUp},
                      MoveCase{"Keypad8WithoutNumLock", KeyDown(SDL_SCANCODE_KP_8, SDLK_UP), kUp},
                      MoveCase{"DpadUp", PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), kUp},
                      MoveCase{"StickUp", PadStick(SDL_CONTROLLER_AXIS_LEFTY, -30000), kUp},
                      MoveCase{"A", KeyDown(SDL_SCANCODE_A, SDLK_a), kLeft},
                      MoveCase{"DpadLeft", PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), kLeft},
                      MoveCase{"S", KeyDown(SDL_SCANCODE_S, SDLK_s), kDown},
                      MoveCase{"StickDown", PadStick(SDL_CONTROLLER_AXIS_LEFTY, 30000), kDown},
                      MoveCase{"CtrlD", KeyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL), kStill},
                      MoveCase{"PadX", PadButton(SDL_CONTROLLER_BUTTON_X), kStill}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarnel
