/*
 * Opens real windows through SdlRenderer and checks two things: how window pixels map to canvas
 * units when the shapes differ, and that the software and default renderers show the same simple
 * frame. Each test starts its own SdlSystem before the renderer, so the renderer is destroyed
 * first. Where no window can be made, the test is skipped.
 */
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"

namespace engine {
namespace {

// The dummy video driver gives a real window object with no display behind it.
TEST(SdlWindow, PointerPositionsMapThroughTheLetterbox) {
    SdlSystem system({.video = true, .audio = false});
    ASSERT_TRUE(system.Ok());
    WindowOptions options;
    options.width = options.height = 1000;
    auto renderer = SdlRenderer::CreateWindowed(options);
    if (!renderer) GTEST_SKIP() << "no window here";

    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(Affine2{}, {-100, -100, 200, 200}, nullptr, Color::White());
    renderer->EndFrame();

    Vec2 centre = renderer->WindowToCanvas(500, 500);
    EXPECT_NEAR(centre.x, 0, 1);
    EXPECT_NEAR(centre.y, 0, 1);
    // The canvas is 562.5 pixels wide here, so its left edge is at x = 218.75.
    Vec2 topLeft = renderer->WindowToCanvas(219, 0);
    // One window pixel is 1920 / 1000 = 1.92 canvas units, so pixel 219 lies about 0.5 inside the
    // edge.
    EXPECT_NEAR(topLeft.x, -kCanvasWidth / 2, 2);
    EXPECT_NEAR(topLeft.y, kCanvasHeight / 2, 2);
    // Positions are not clamped: (100 - 500) * 1.92 = -768, beyond the edge at -540.
    EXPECT_LT(renderer->WindowToCanvas(100, 500).x, -kCanvasWidth / 2) << "in the bar";
}

TEST(SdlWindow, TheSoftwareRendererAndTheDefaultOneShowTheSameFrame) {
    SdlSystem system({.video = true, .audio = false});
    ASSERT_TRUE(system.Ok());
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software" : "default");
        WindowOptions options;
        // Half the canvas size in both directions, so there are no bars and pixel (2, 2) belongs
        // to the canvas.
        options.width = 540;
        options.height = 960;
        options.software = software;
        auto renderer = SdlRenderer::CreateWindowed(options);
        if (!renderer) GTEST_SKIP() << "no window here";
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(Affine2{}, {-100, -100, 200, 200}, nullptr, Color::White());
        renderer->EndFrame();
        const std::string path = ::testing::TempDir() + "tarnel-window-" +
                                 std::to_string(software) + "-" + std::to_string(::getpid()) +
                                 ".png";
        ASSERT_TRUE(renderer->SaveScreenshot(path));
        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(shot, nullptr);
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(shot);
        ASSERT_NE(pixels, nullptr);
        // The pitch is in bytes, hence the division by 4. The mask drops alpha, so only colour is
        // compared.
        auto at = [&](int x, int y) {
            return static_cast<const uint32_t*>(pixels->pixels)[y * pixels->pitch / 4 + x] &
                   0xffffffu;
        };
        EXPECT_EQ(at(pixels->w / 2, pixels->h / 2), 0xffffffu) << "the square";
        EXPECT_EQ(at(2, 2), 0u) << "the cleared canvas";
        SDL_FreeSurface(pixels);
        std::remove(path.c_str());
    }
}

}  // namespace
}  // namespace engine
