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
    EXPECT_NEAR(topLeft.x, -kCanvasWidth / 2, 2);
    EXPECT_NEAR(topLeft.y, kCanvasHeight / 2, 2);
    EXPECT_LT(renderer->WindowToCanvas(100, 500).x, -kCanvasWidth / 2) << "in the bar";
}

}  // namespace
}  // namespace engine
