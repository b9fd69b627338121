/*
 * Rasterises shapes straight into ARGB pixel arrays, without SDL or a window, and samples them for
 * coverage, smooth edges, gradient colours and corner radius. Arrays are row by row from the top,
 * so a pixel is at row * width + column.
 */
#include "engine/render/sdl/ShapeRaster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

uint32_t Alpha(uint32_t argb) {
    return argb >> 24;
}

// A pixel that should be filled or clear, with row 0 at the top.
struct ShapePoint {
    ShapeKind shape;
    int col, row;
    bool filled;
};

TEST(ShapeRaster, ShapesCoverTheirAreaAndLeaveTheRestClear) {
    const int size = 100;
    const ShapePoint cases[] = {
        {ShapeKind::RoundRect, 50, 50, true}, {ShapeKind::RoundRect, 0, 0, true},
        {ShapeKind::Ellipse, 50, 50, true},   {ShapeKind::Ellipse, 50, 1, true},
        {ShapeKind::Ellipse, 2, 2, false},    {ShapeKind::Ellipse, 97, 97, false},
        {ShapeKind::Heart, 50, 50, true},     {ShapeKind::Heart, 25, 20, true},
        {ShapeKind::Heart, 50, 2, false},  // the notch between the lobes
        {ShapeKind::Heart, 3, 95, false},     {ShapeKind::Heart, 96, 95, false},
        {ShapeKind::Heart, 50, 96, true},  // near the tip
    };
    for (const ShapePoint& c : cases) {
        SpriteDef def;
        def.shape = c.shape;
        auto pixels = RasteriseShape(def, size, size);
        ASSERT_EQ(pixels.size(), size_t(size * size));
        uint32_t a = Alpha(pixels[c.row * size + c.col]);
        // The two checks together reject alpha 1 to 200 for either kind of point, so a sample must
        // not sit on a smoothed edge.
        EXPECT_EQ(a > 200, c.filled) << int(c.shape) << " at " << c.col << "," << c.row;
        EXPECT_EQ(a == 0, !c.filled) << int(c.shape) << " at " << c.col << "," << c.row;
    }
}

TEST(ShapeRaster, EdgesAreSmoothed) {
    SpriteDef def;
    def.shape = ShapeKind::Ellipse;
    auto pixels = RasteriseShape(def, 64, 64);
    int partial = 0;
    for (uint32_t p : pixels) partial += Alpha(p) > 0 && Alpha(p) < 255;
    EXPECT_GT(partial, 64);
}

TEST(ShapeRaster, GradientRunsFromFillAtTopToSecondFillAtBottom) {
    SpriteDef def;
    def.fill = Color{1, 0, 0, 1};
    def.fill2 = Color{0, 0, 1, 1};
    auto pixels = RasteriseShape(def, 10, 50);
    auto red = [&](int row) { return pixels[row * 10 + 5] >> 16 & 255; };
    auto blue = [&](int row) { return pixels[row * 10 + 5] & 255; };
    // The end rows must hold the pure colours; blending at the middle of a row would give about
    // 252 here.
    EXPECT_EQ(red(0), 255u);
    EXPECT_EQ(blue(49), 255u);
    EXPECT_GT(red(10), red(40));
    EXPECT_LT(blue(10), blue(40));
}

TEST(ShapeRaster, RadiusIsMeasuredOnTheShorterSide) {
    SpriteDef def;
    def.radius = 0.5f;  // a wide pill: the ends are half circles of the height
    auto pixels = RasteriseShape(def, 200, 40);
    auto alpha = [&](int col, int row) { return Alpha(pixels[row * 200 + col]); };
    // The radius is 0.5 * 40 = 20 pixels. Pixel (1, 1) lies about 26 from the arc centre at (20,
    // 20), while column 30 is already on the straight edge.
    EXPECT_EQ(alpha(1, 1), 0u);
    EXPECT_EQ(alpha(1, 20), 255u);
    EXPECT_EQ(alpha(30, 1), 255u);
}

}  // namespace
}  // namespace engine
