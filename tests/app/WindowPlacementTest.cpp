/*
 * Checks how the game window gets its place, from pure arithmetic up to a real window. FitPortrait
 * computes a centred 9:16 rectangle, PlaceWindow chooses between a saved rectangle and that fit,
 * and the last test sends size and fullscreen state through Prefs into the options for the next
 * window. The first two tests need no window or video driver.
 */
#include "app/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"
#include "engine/core/Prefs.h"
#include "engine/render/sdl/SdlSystem.h"

namespace tarnel {
namespace {

TEST(WindowPlacement, FitsAPortraitWindowIntoNinetyPercentOfTheUsableArea) {
    struct Case {
        WindowRect usable, fitted;
    };
    // In the first case 568 * 0.9 gives a height of 511, and 511 * 9 / 16 a width of 287. Centring
    // leaves (800 - 287) / 2 = 256 on the left and 32 + 28 = 60 above, with the halves dropped.
    const Case cases[] = {
        // 800 x 600 minus a 32-pixel panel: the height decides.
        {{0, 32, 800, 568}, {256, 60, 287, 511}},
        {{0, 0, 1920, 1050}, {694, 52, 532, 945}},
        // A narrow, tall area: the width decides and the height follows 16:9.
        {{0, 0, 400, 1200}, {20, 280, 360, 640}},
        // A second display to the right keeps its own origin.
        {{1920, 0, 2560, 1400}, {1920 + 925, 70, 709, 1260}},
    };
    for (const Case& c : cases) {
        WindowRect fitted = FitPortrait(c.usable);
        EXPECT_EQ(fitted, c.fitted)
            << c.usable.width << "x" << c.usable.height << " gives " << fitted.x << "," << fitted.y
            << " " << fitted.width << "x" << fitted.height;
        EXPECT_LE(fitted.height, c.usable.height * 0.9);
        EXPECT_LE(fitted.width, c.usable.width * 0.9);
    }
}

TEST(WindowPlacement, TakesTheRememberedPlaceOnlyWhileADisplayStillHoldsIt) {
    const std::vector<WindowRect> displays = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    const WindowRect fit = FitPortrait(displays[0]);
    struct Case {
        const char* what;
        WindowRect saved, placed;
    };
    // The centre decides which display holds a window: 1700 + 500 / 2 = 1950 lies on the second
    // one, which spans 1920 to 3200, while 3500 + 250 = 3750 lies on neither. Every rejected place
    // falls back to the fit on the first display.
    const Case cases[] = {
        {"on the first display", {100, 50, 500, 900}, {100, 50, 500, 900}},
        {"on the second display", {2000, 40, 400, 720}, {2000, 40, 400, 720}},
        {"partly off, centre still on", {1700, 100, 500, 800}, {1700, 100, 500, 800}},
        {"on a display since unplugged", {3500, 100, 500, 900}, fit},
        {"nothing stored yet", {0, 0, 0, 0}, fit},
        {"too small to read", {100, 100, 100, 150}, fit},
        {"taller than the display", {2000, 0, 600, 1200}, fit},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceWindow(c.saved, displays), c.placed) << c.what;
}

// The dummy video driver gives a real window on a display of its own.
TEST(WindowPlacement, AWindowIsRememberedAsTheGameLeavesIt) {
    ScratchFolder scratch("tarnel-window");
    const std::filesystem::path folder = scratch.path;
    engine::Prefs::Get().Open(folder / "prefs.json");
    engine::SdlSystem sdl({.video = true});
    ASSERT_TRUE(sdl.Ok());
    engine::WindowOptions first = WindowPlacement::Options(false, false);
    EXPECT_FALSE(first.fullscreen);
    {
        // The placement is declared after the renderer and so is destroyed first, while its window
        // still exists.
        auto renderer = engine::SdlRenderer::CreateWindowed(first);
        if (!renderer) GTEST_SKIP() << "no window here";
        WindowPlacement placement(renderer->Window());
        // The size is set before going fullscreen: the options must later give this windowed size
        // together with the fullscreen flag, not the size of the screen.
        SDL_SetWindowSize(renderer->Window(), 300, 600);
        placement.ToggleFullscreen();
    }
    engine::WindowOptions next = WindowPlacement::Options(false, false);
    EXPECT_EQ(next.width, 300);
    EXPECT_EQ(next.height, 600);
    EXPECT_TRUE(next.fullscreen);
    EXPECT_FALSE(WindowPlacement::Options(false, true).fullscreen) << "--windowed wins";
    // Prefs is one shared instance, so it must not stay open on this test's file.
    engine::Prefs::Get().Open({});
}

}  // namespace
}  // namespace tarnel
