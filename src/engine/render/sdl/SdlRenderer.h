#pragma once
// The SDL_Renderer back end. It draws the 1080 x 1920 canvas either into a
// resizable window, letterboxed, or into an offscreen surface that needs no
// display (for screenshots). Pictures and text runs are rasterised at the
// pixel size they are drawn at and kept in bounded caches. A window draws
// into a kept frame texture, so a partial frame draws only its area again.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/Letterbox.h"
#include "engine/render/sdl/SdlFonts.h"
#include "engine/render/sdl/TextureCache.h"

namespace engine {

struct WindowOptions {
    std::string title = "Tarnel";
    // The window's place on the desktop; centred on the first display unless told.
    bool centred = true;
    int x = 0, y = 0;
    int width = 540, height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // SDL's own software renderer, as for screenshots: the choice when OpenGL
    // itself rasterises on the processor (SdlSystem::SoftwareOpenGl), whose
    // shader compiler alone holds some 80 MB; the window's surface then goes
    // to the display without OpenGL.
    bool software = false;
    FontFiles fonts;
};

class SdlRenderer : public Renderer {
  public:
    // Null (with an error line) when the window or its renderer cannot be made.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(const FontFiles& fonts = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void BeginPartialFrame(Color clear, const Rect& area) override;
    void DrawSprite(const Affine2& world, const Rect& local, const Sprite* sprite,
                    Color tint) override;
    void DrawText(const Affine2& world, Vec2 origin, std::string_view utf8, float size, Color color,
                  bool bold) override;
    void EndFrame() override;
    FontMetrics& Metrics() override { return _metrics; }
    bool SaveScreenshot(const std::string& path) override;
    // Offscreen only: the width x height pixels around the canvas centre, as a
    // new surface the caller frees (null when there are none).
    SDL_Surface* CopyCentre(int width, int height) const;
    // Offscreen only: writes CopyCentre to a PNG.
    bool SaveCentre(const std::string& path, int width, int height) const;
    Vec2 WindowToCanvas(int x, int y) const override;

    // Null in offscreen mode.
    SDL_Window* Window() const { return _window; }

  private:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target,
                const FontFiles& fonts);

    // Maps the texture (or a solid colour when null) onto `local` through `world`.
    void DrawQuad(const Affine2& world, const Rect& local, SDL_Texture* texture, Color tint);
    float PixelsPerUnit(const Affine2& world) const;
    SDL_Rect CanvasPixels() const;
    // Reads back what the window shows of the canvas, at the window's resolution.
    bool SaveWindowPixels(const std::string& path) const;
    // A window's kept frame at the output size; false when the renderer has none.
    bool UseFrameTexture(int width, int height);
    SDL_Rect PixelsOf(const Rect& area) const;

    const CachedTexture& SpriteTexture(const SpriteDef& def, const Rect& local,
                                       float pixelsPerUnit);
    SDL_Surface* RasteriseSprite(const SpriteDef& def, int width, int height);
    const CachedTexture& TextTexture(std::string_view utf8, int pixelSize, bool bold);
    // The pixel size to rasterise a run at: the size asked the first time; a
    // run whose size changes (a scale tween) keeps its raster, scaled down,
    // while the size stays within a tenth below it.
    int RasterSize(std::string_view utf8, bool bold, int pixelSize);
    // Takes ownership of `surface`; null stays null.
    SDL_Texture* UploadSurface(SDL_Surface* surface);
    void ReportMissing(const SpriteDef& def, const std::string& reason);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    SDL_Surface* _target;           // the offscreen canvas; null for a window
    SDL_Texture* _frame = nullptr;  // a window's kept frame
    int _frameWidth = 0, _frameHeight = 0;
    bool _frameFailed = false;
    Letterbox _view;
    SdlFonts _fonts;
    SdlFontMetrics _metrics;
    TextureCache _sprites{128};
    TextureCache _texts{256};
    std::unordered_set<std::string> _reported;
    std::unordered_map<std::string, int> _rasterSizes;  // by text and weight
};

}  // namespace engine
