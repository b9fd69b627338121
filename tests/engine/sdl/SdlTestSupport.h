#pragma once
// Shared set-up for the SDL back-end tests: SDL started once per suite, an
// offscreen frame saved and read back as pixels addressed in canvas units.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"

namespace engine::testing {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(Pixel o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance && std::abs(a - o.a) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, Pixel p) {
    return out << "rgba(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// A PNG the renderer wrote, loaded back through SDL_image.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    Pixel At(int column, int row) const {
        auto* rowPixels = static_cast<const Uint32*>(_surface->pixels) + row * _surface->pitch / 4;
        Uint32 v = rowPixels[column];
        return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
    }
    // The pixel under a canvas point (origin at the centre, y up).
    Pixel AtCanvas(float x, float y) const {
        return At(int(x + kCanvasWidth / 2), int(kCanvasHeight / 2 - y));
    }

  private:
    SDL_Surface* _surface = nullptr;
};

class OffscreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { system_ = std::make_unique<SdlSystem>(SdlSystemOptions{}); }
    static void TearDownTestSuite() { system_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(system_->Ok());
        renderer = SdlRenderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
    }

    // Ends the frame, saves it and loads the PNG back.
    std::unique_ptr<Picture> Finish() {
        renderer->EndFrame();
        // Named by process too: the sanitized build runs the same tests alongside.
        auto path = std::filesystem::path(::testing::TempDir()) /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        EXPECT_TRUE(std::filesystem::exists(path));
        auto picture = std::make_unique<Picture>(path.string());
        EXPECT_TRUE(picture->Loaded());
        std::filesystem::remove(path);  // the picture is in memory now
        return picture;
    }

    static constexpr Pixel kClear{0, 0, 0, 0};
    std::unique_ptr<SdlRenderer> renderer;

  private:
    static inline std::unique_ptr<SdlSystem> system_;
};

inline Affine2 Rotation(float degrees) {
    float r = degrees * 3.14159265f / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

inline std::shared_ptr<SpriteDef> ShapeDef(ShapeKind shape, Color fill) {
    auto def = std::make_shared<SpriteDef>();
    def->location = "Test_Shape_" + std::to_string(int(shape));
    def->kind = SpriteKind::Shape;
    def->shape = shape;
    def->fill = fill;
    return def;
}

}  // namespace engine::testing
