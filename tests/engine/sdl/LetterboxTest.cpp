/*
 * Checks how a fixed canvas is fitted into windows of other shapes and how points convert between
 * window pixels and canvas units, in both directions. Pixels count from the window's top left with
 * y downwards, the canvas from its centre with y upwards.
 */
#include "engine/render/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(Letterbox, CanvasIsCentredAndWindowPointsRoundTrip) {
    struct Case {
        int width, height;
        float scale, offsetX, offsetY;
    };
    // The smaller ratio of window to canvas sets the scale: at 1000 by 1000 that is 1000 / 1920,
    // about 0.521, so the canvas is 562.5 pixels wide with 218.75 left on each side.
    const Case cases[] = {
        {1080, 1920, 1, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {1000, 1000, 1000 / 1920.f, (1000 - 1080 * 1000 / 1920.f) / 2, 0},  // bars left and right
        {1080, 2400, 1, 0, 240},                                            // bars above and below
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3f);
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3f);

        Vec2 centre = box.PixelToCanvas({c.width / 2.f, c.height / 2.f});
        EXPECT_NEAR(centre.x, 0, 1e-3f);
        EXPECT_NEAR(centre.y, 0, 1e-3f);
        Vec2 topLeft = box.CanvasToPixel({-kCanvasWidth / 2, kCanvasHeight / 2});
        EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3f);
        EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3f);
        for (Vec2 canvas : {Vec2{0, 0}, Vec2{-540, 960}, Vec2{300, -700}}) {
            Vec2 back = box.PixelToCanvas(box.CanvasToPixel(canvas));
            EXPECT_NEAR(back.x, canvas.x, 1e-2f);
            EXPECT_NEAR(back.y, canvas.y, 1e-2f);
        }
    }
}

TEST(Letterbox, PointsInTheBarsFallOutsideTheCanvas) {
    Letterbox box = Letterbox::Fit(1000, 1000);
    // Pixel 10 lies left of the canvas edge at 218.75 and becomes about -941, beyond -540.
    Vec2 leftBar = box.PixelToCanvas({10, 500});
    EXPECT_LT(leftBar.x, -kCanvasWidth / 2);
}

}  // namespace
}  // namespace engine
