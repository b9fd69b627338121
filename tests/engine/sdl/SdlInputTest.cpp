#include "engine/input/sdl/SdlInput.h"

#include "SdlTestSupport.h"

namespace engine::testing {
namespace {

using SdlInputTest = OffscreenTest;

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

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
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_a);  // not a game key
    PushKey(SDLK_RETURN);
    PushRelease(SDL_BUTTON_LEFT, 540 + 100, 960 - 200);
    PushRelease(SDL_BUTTON_RIGHT, 10, 10);
    PushRelease(SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);  // comes again as a finger
    EXPECT_TRUE(SdlInput::Pump(input, *renderer, false, 0));

    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    ASSERT_EQ(input.Clicks().size(), 1u);
    EXPECT_NEAR(input.Clicks()[0].x, 100, 1e-3f);
    EXPECT_NEAR(input.Clicks()[0].y, 200, 1e-3f);
    EXPECT_FALSE(input.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(SdlInput::Pump(input, *renderer, true, 100));
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(SdlInputTest, WaitingWithNothingPendingReturnsFalse) {
    Input input;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(SdlInput::Pump(input, *renderer, true, 1));
    EXPECT_FALSE(input.Any());
}

TEST(SdlInputKeys, GameKeysMapAndOthersAreIgnored) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},      {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},  {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space},
        {SDLK_w, Key::None},       {SDLK_TAB, Key::None},
    };
    for (auto [sdl, key] : cases) EXPECT_EQ(SdlInput::KeyFromSdl(sdl), key) << sdl;
}

}  // namespace
}  // namespace engine::testing
