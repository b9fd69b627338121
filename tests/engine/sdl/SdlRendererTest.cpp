/*
 * Draws small frames through an offscreen renderer and checks the pixels that come out, along with
 * font metrics and the errors logged for missing files. A picture test calls BeginFrame, issues
 * its draws and then calls Finish, which ends the frame and reads it back from a PNG. Points are
 * looked up through AtCanvas, or the drawn area is reduced to a box by InkBounds. Coordinates are
 * canvas units with the origin at the centre and y upwards, on a picture of 1080 by 1920. Tests
 * that count errors redirect the log sink with a LogCapture.
 */
#include <algorithm>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// The bounds start inside out, so the first pixel sets all four and an empty picture keeps left >
// right. Width means something only when Any() is true; a single pixel gives 0.
struct Ink {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    bool Any() const { return left <= right; }
    float Width() const { return right - left; }
};

// Canvas-unit bounds of every pixel with some alpha.
Ink InkBounds(const Picture& picture) {
    Ink ink;
    // Only alpha above 128 counts, so faint smoothed edges do not widen the box.
    for (int row = 0; row < picture.Height(); ++row)
        for (int col = 0; col < picture.Width(); ++col)
            if (picture.At(col, row).a > 128) {
                // Undoes the mapping of AtCanvas: column 540 gives x = 0, and row 0, the top,
                // gives y = 960.
                float x = col - kCanvasWidth / 2, y = kCanvasHeight / 2 - row;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
    return ink;
}

// Collects error lines while it is alive. The sink holds a pointer to this object, so the
// destructor must take it out before the vector goes.
struct LogCapture {
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

TEST_F(OffscreenTest, FrameWithQuadAndTextIsSavedAsPng) {
    renderer->BeginFrame(Color::Clear());
    renderer->DrawSprite(Affine2{}, {-100, -100, 200, 200}, nullptr, Color{1, 0, 0, 1});
    renderer->DrawText(Affine2{}, {-400, 600}, "测试文字", 80, Color::White(), false);
    auto picture = Finish();
    ASSERT_TRUE(picture->Loaded());
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);

    EXPECT_TRUE(picture->AtCanvas(0, 0).Near(kRed)) << picture->AtCanvas(0, 0);
    EXPECT_TRUE(picture->AtCanvas(95, -95).Near(kRed));
    // The quad ends at 100 on each side, so 105 is just outside; tolerance 0 demands pixels that
    // were not touched at all.
    for (Vec2 p : {Vec2{105, 0}, Vec2{0, -105}, Vec2{400, 400}, Vec2{-500, -900}})
        EXPECT_TRUE(picture->AtCanvas(p.x, p.y).Near(kClear, 0)) << p.x << "," << p.y;

    int whiteInk = 0;
    // Four characters of size 80 should fill about 320 units from x = -400; the scan covers 60
    // units up from the baseline at y = 600.
    for (float x = -400; x < -400 + 4 * 80; x += 1)
        for (float y = 600; y < 660; y += 1) whiteInk += picture->AtCanvas(x, y).Near(kWhite, 40);
    EXPECT_GT(whiteInk, 200);
}

TEST_F(OffscreenTest, RotatedQuadCoversTheRotatedArea) {
    renderer->BeginFrame(Color::Clear());
    // The quarter turn makes the 600 by 40 bar 40 wide and 600 high, so (0, 250) is covered and
    // (250, 0) is not.
    renderer->DrawSprite(Rotation(90), {-300, -20, 600, 40}, nullptr, Color{1, 0, 0, 1});
    auto picture = Finish();
    EXPECT_TRUE(picture->AtCanvas(0, 250).Near(kRed));
    EXPECT_TRUE(picture->AtCanvas(0, -250).Near(kRed));
    EXPECT_TRUE(picture->AtCanvas(250, 0).Near(kClear, 0));
    EXPECT_TRUE(picture->AtCanvas(-250, 0).Near(kClear, 0));
}

TEST_F(OffscreenTest, QuadTurnedEdgeOnAboutYDrawsNothing) {
    // A turn of 90 degrees about y squashes the x axis to nothing.
    Affine2 edgeOn{std::cos(3.14159265f / 2), 0, 0, 1, 0, 0};
    renderer->BeginFrame(Color::Clear());
    // The float cosine is not exactly 0 but about -4e-8, so the quad keeps a width far below one
    // pixel, which must still leave no ink.
    renderer->DrawSprite(edgeOn, {-200, -200, 400, 400}, nullptr, Color{1, 0, 0, 1});
    auto picture = Finish();
    EXPECT_FALSE(InkBounds(*picture).Any());
}

TEST_F(OffscreenTest, RoundRectHasBorderAtItsEdgeAndFillInside) {
    auto def = ShapeDef(ShapeKind::RoundRect, Color{0, 0, 1, 1});
    def->radius = 0.1f;   // 40 px corners on a 400 px square
    def->border = 0.05f;  // 20 px border
    def->borderColor = Color{1, 1, 0, 1};
    Sprite sprite{def};
    renderer->BeginFrame(Color::Clear());
    renderer->DrawSprite(Affine2{}, {-200, -200, 400, 400}, &sprite, Color::White());
    auto picture = Finish();
    const Pixel yellow{255, 255, 0, 255}, blue{0, 0, 255, 255};
    // The border covers distances 180 to 200 from the centre, so 195 is yellow and 160 is already
    // fill. The corner arc is centred on (-160, 160); (-198, 198) lies about 54 from it, beyond
    // the radius of 40.
    for (Vec2 p : {Vec2{-195, 0}, Vec2{195, 0}, Vec2{0, 195}, Vec2{0, -195}})
        EXPECT_TRUE(picture->AtCanvas(p.x, p.y).Near(yellow)) << p.x << "," << p.y;
    EXPECT_TRUE(picture->AtCanvas(0, 0).Near(blue));
    EXPECT_TRUE(picture->AtCanvas(-160, 0).Near(blue));
    EXPECT_TRUE(picture->AtCanvas(-198, 198).Near(kClear, 0)) << "rounded corner";
}

TEST_F(OffscreenTest, SpriteTintMultipliesWithTheDrawTint) {
    auto def = ShapeDef(ShapeKind::RoundRect, Color::White());
    def->tint = Color{1, 1, 0, 1};
    Sprite sprite{def};
    renderer->BeginFrame(Color::Black());
    // The tints multiply per channel to (0, 1, 0, 0.5). Half of full green over opaque black gives
    // about 128 with alpha 255.
    renderer->DrawSprite(Affine2{}, {-100, -100, 200, 200}, &sprite, Color{0, 1, 1, 0.5f});
    auto picture = Finish();
    EXPECT_TRUE(picture->AtCanvas(0, 0).Near({0, 128, 0, 255}, 8)) << picture->AtCanvas(0, 0);
}

TEST_F(OffscreenTest, EmojiSpriteRendersInColour) {
    auto def = std::make_shared<SpriteDef>();
    def->location = "Test_Apple";
    def->kind = SpriteKind::Emoji;
    def->emoji = "🍎";
    Sprite sprite{def};
    renderer->BeginFrame(Color::Clear());
    renderer->DrawSprite(Affine2{}, {-150, -150, 300, 300}, &sprite, Color::White());
    auto picture = Finish();
    int coloured = 0;
    // Steps of 3 give 100 by 100 samples. A spread above 80 between the channels rules out a grey
    // or white glyph.
    for (int y = -150; y < 150; y += 3)
        for (int x = -150; x < 150; x += 3) {
            Pixel p = picture->AtCanvas(float(x), float(y));
            int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            coloured += p.a > 200 && spread > 80;
        }
    EXPECT_GT(coloured, 500);
}

TEST_F(OffscreenTest, MissingPictureDrawsNothingAndReportsOnce) {
    // Installed after SetUp has made the renderer, so only errors from the draws below are
    // counted.
    LogCapture log;
    auto def = std::make_shared<SpriteDef>();
    def->location = "Test_Missing";
    def->kind = SpriteKind::Png;
    def->file = "no/such/picture.png";
    Sprite sprite{def};
    renderer->BeginFrame(Color::Clear());
    for (int i = 0; i < 3; ++i)
        renderer->DrawSprite(Affine2{}, {-100, -100, 200, 200}, &sprite, Color::White());
    auto picture = Finish();
    EXPECT_FALSE(InkBounds(*picture).Any());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Test_Missing"), std::string::npos);
}

TEST_F(OffscreenTest, TextSitsOnItsBaselineAndScalesWithTheTransform) {
    const float size = 100;
    renderer->BeginFrame(Color::Clear());
    renderer->DrawText(Affine2{}, {-300, 0}, "口口", size, Color::White(), false);
    // InkBounds returns plain numbers, so the temporary picture may go at the end of this
    // statement.
    Ink plain = InkBounds(*Finish());

    renderer->BeginFrame(Color::Clear());
    // The transform scales the position too: -150 * 2 = -300, the same start as the first text,
    // while the baseline stays at y = 0.
    renderer->DrawText(Affine2{2, 0, 0, 2, 0, 0}, {-150, 0}, "口口", size, Color::White(), true);
    Ink doubled = InkBounds(*Finish());

    ASSERT_TRUE(plain.Any());
    EXPECT_NEAR(plain.left, -300, 0.15f * size);
    EXPECT_GT(plain.top, 0.6f * size);
    EXPECT_LT(plain.top, 1.0f * size);
    EXPECT_NEAR(plain.bottom, 0, 0.2f * size) << "ink rests on the baseline";
    ASSERT_TRUE(doubled.Any());
    EXPECT_NEAR(doubled.Width(), 2 * plain.Width(), 0.15f * plain.Width());
    EXPECT_NEAR(doubled.bottom, 0, 0.4f * size);
}

TEST_F(OffscreenTest, MetricsMeasureTheRealFont) {
    FontMetrics& metrics = renderer->Metrics();
    // A full-width character advances by about its size, and advances must grow in proportion to
    // the size.
    EXPECT_NEAR(metrics.Advance(U'中', 40), 40, 1);
    EXPECT_NEAR(metrics.Advance(U'中', 80), 2 * metrics.Advance(U'中', 40), 0.01f);
    EXPECT_LT(metrics.Advance(U'i', 40), metrics.Advance(U'W', 40));
    EXPECT_GT(metrics.LineHeight(40), metrics.Ascent(40));
}

TEST_F(OffscreenTest, MissingFontsAreReportedAndTextIsSkipped) {
    // Must come before CreateOffscreen, which reports the missing fonts. Being declared first, it
    // also outlives the renderer.
    LogCapture log;
    FontFiles missing;
    missing.regular = missing.bold = missing.emoji = "/no/such/font.ttf";
    auto bare = SdlRenderer::CreateOffscreen(missing);
    ASSERT_NE(bare, nullptr);
    size_t errorsAtStart = log.errors.size();
    EXPECT_GE(errorsAtStart, 1u);

    auto def = std::make_shared<SpriteDef>();
    def->kind = SpriteKind::Emoji;
    def->emoji = "🍎";
    Sprite emoji{def};
    bare->BeginFrame(Color::Clear());
    bare->DrawText(Affine2{}, {0, 0}, "文字", 60, Color::White(), true);
    bare->DrawSprite(Affine2{}, {-50, -50, 100, 100}, &emoji, Color::White());
    // Finish would end the fixture's own renderer, so this frame is ended directly.
    bare->EndFrame();
    EXPECT_EQ(log.errors.size(), errorsAtStart) << "reported once, at start";
    // Even without a font, the advance must be positive.
    EXPECT_GT(bare->Metrics().Advance(U'中', 40), 0);
}

}  // namespace
}  // namespace engine::testing
