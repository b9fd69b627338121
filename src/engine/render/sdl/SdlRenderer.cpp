/*
 * Draws frames through SDL_Renderer, into a window or an offscreen surface. BeginFrame picks the
 * render target, fits the canvas into the output as _view and sets the clip; sprites and text then
 * become textured quads that DrawQuad places through _view. EndFrame copies a window's kept frame
 * texture to the window and presents it. BeginPartialFrame builds on the texture and _view left by
 * an earlier full frame, and falls back to BeginFrame when the output size has changed.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The clamp keeps values outside 0 to 1 from wrapping around in the byte; 0.5 becomes 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& options) {
    // SDL may otherwise show a window surface through an accelerated renderer of its own. The hint
    // has to be set before that surface is made.
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = options.centred ? int(SDL_WINDOWPOS_CENTERED) : options.x;
    const int y = options.centred ? int(SDL_WINDOWPOS_CENTERED) : options.y;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!window) {
        Log::Error(SdlError("Cannot open the window"));
        return nullptr;
    }
    Uint32 rendererFlags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync && !options.software) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    // A machine without an accelerated renderer still gets a window, drawn by the software one.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(SdlError("Cannot create a renderer for the window"));
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, nullptr, options.fonts));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const FontFiles& fonts) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, int(kCanvasWidth), int(kCanvasHeight),
                                                         32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        Log::Error(SdlError("Cannot create the offscreen canvas"));
        return nullptr;
    }
    // The renderer draws into the pixels of `target`, so SaveScreenshot and CopyCentre can read
    // the surface directly.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        Log::Error(SdlError("Cannot create the software renderer"));
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, renderer, target, fonts));
}

// Takes ownership of the window, renderer and surface. _metrics keeps a reference to _fonts and
// measures with it here, so _fonts must stay declared before it.
SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target,
                         const FontFiles& fonts)
    : _window(window), _renderer(renderer), _target(target), _fonts(fonts), _metrics(_fonts) {}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer, so they go first.
    _sprites.Clear();
    _texts.Clear();
    if (_frame) SDL_DestroyTexture(_frame);
    // The renderer draws into the window or the surface, so it goes before them.
    SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_target) SDL_FreeSurface(_target);
}

// Makes the frame texture the render target, creating it anew when the size differs. A new texture
// has undefined content, so the caller must then draw the whole frame. A failed creation is
// remembered in _frameFailed and not tried again on later frames.
bool SdlRenderer::UseFrameTexture(int width, int height) {
    if (!_window || _frameFailed) return false;
    if (!_frame || width != _frameWidth || height != _frameHeight) {
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
        _frameWidth = width;
        _frameHeight = height;
        if (!_frame) {
            // Without render targets every frame is drawn whole, straight to the window.
            Log::Warning(SdlError("No kept frame texture; frames are drawn whole"));
            _frameFailed = true;
            return false;
        }
        // The copy in EndFrame must replace the window's pixels, whatever alpha the frame holds.
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
    return SDL_SetRenderTarget(_renderer, _frame) == 0;
}

void SdlRenderer::BeginFrame(Color clear) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The target comes before the clip and the drawing, since SDL keeps the clip per target. When
    // this returns false, the frame goes straight to the window or the offscreen surface.
    UseFrameTexture(width, height);
    _view = Letterbox::Fit(width, height);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Without blending the clear colour is stored as it is, alpha included, so an offscreen canvas
    // can start out transparent.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_Rect canvas = CanvasPixels();
    SDL_RenderFillRect(_renderer, &canvas);
    // Sprites that reach over the canvas edge must not paint into the black bars.
    SDL_RenderSetClipRect(_renderer, &canvas);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginPartialFrame(Color clear, const Rect& area) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The old picture is usable only at an unchanged size; _view still fits then and is not
    // computed again.
    const bool kept = _frame && width == _frameWidth && height == _frameHeight;
    if (!kept || !UseFrameTexture(width, height)) return BeginFrame(clear);
    SDL_Rect canvas = CanvasPixels();
    SDL_Rect wanted = PixelsOf(area), clip;
    // With no overlap the intersection is not a usable rectangle, so the clip gets zero size and
    // the fill covers nothing.
    if (!SDL_IntersectRect(&wanted, &canvas, &clip)) clip = {canvas.x, canvas.y, 0, 0};
    SDL_RenderSetClipRect(_renderer, &clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(_renderer, &clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Rounds outward so that pixels the area covers in part are drawn again too: edges at 10.3 and
// 20.2 give left 10 and width 11. Canvas y is up, so the top edge is area.y + area.h.
SDL_Rect SdlRenderer::PixelsOf(const Rect& area) const {
    const Vec2 topLeft = _view.CanvasToPixel({area.x, area.y + area.h});
    const Vec2 bottomRight = _view.CanvasToPixel({area.x + area.w, area.y});
    const int left = int(std::floor(topLeft.x)), top = int(std::floor(topLeft.y));
    return {left, top, int(std::ceil(bottomRight.x)) - left, int(std::ceil(bottomRight.y)) - top};
}

void SdlRenderer::EndFrame() {
    if (_frame && SDL_GetRenderTarget(_renderer) == _frame) {
        SDL_SetRenderTarget(_renderer, nullptr);
        // The copy has to reach the bars as well as the canvas.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

// An output of 1200 x 1920 gives scale 1 and 60 pixels of bar on either side, so the result is
// {60, 0, 1080, 1920}.
SDL_Rect SdlRenderer::CanvasPixels() const {
    Vec2 topLeft = _view.CanvasToPixel({-kCanvasWidth / 2, kCanvasHeight / 2});
    return {int(std::lround(topLeft.x)), int(std::lround(topLeft.y)),
            int(std::lround(kCanvasWidth * _view.scale)),
            int(std::lround(kCanvasHeight * _view.scale))};
}

float SdlRenderer::PixelsPerUnit(const Affine2& world) const {
    // The larger axis decides, so a picture stretched one way is not rasterised too coarsely for
    // it.
    return std::max(world.ScaleX(), world.ScaleY()) * _view.scale;
}

void SdlRenderer::DrawQuad(const Affine2& world, const Rect& local, SDL_Texture* texture,
                           Color tint) {
    if (tint.a <= 0) return;
    // Top-left, top-right, bottom-right, bottom-left: local y is up, texture rows go down.
    const Vec2 corners[4] = {{local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h},
                             {local.x + local.w, local.y},
                             {local.x, local.y}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color color = ToSdl(tint);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = _view.CanvasToPixel(world.Apply(corners[i]));
        vertices[i] = {{p.x, p.y}, color, uv[i]};
    }
    // Two triangles that share the diagonal from top left to bottom right. The corners have passed
    // through `world` one by one, so rotated quads work as well.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawSprite(const Affine2& world, const Rect& local, const Sprite* sprite,
                             Color tint) {
    // Without a sprite the rectangle is filled with the tint itself; a sprite whose picture failed
    // to load draws nothing instead.
    if (!sprite || !sprite->def) {
        DrawQuad(world, local, nullptr, tint);
        return;
    }
    const SpriteDef& def = *sprite->def;
    const CachedTexture& picture = SpriteTexture(def, local, PixelsPerUnit(world));
    if (!picture.texture) return;
    Color t = def.tint;
    // The two tints multiply per channel: alpha 0.8 in the definition and 0.5 from the caller give
    // 0.4.
    DrawQuad(world, local, picture.texture,
             {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * tint.a});
}

void SdlRenderer::DrawText(const Affine2& world, Vec2 origin, std::string_view utf8, float size,
                           Color color, bool bold) {
    constexpr int kMaxTextPixels = 512;
    if (utf8.empty() || size <= 0 || color.a <= 0) return;
    int pixelSize = std::clamp(int(std::lround(size * PixelsPerUnit(world))), 1, kMaxTextPixels);
    // RasterSize may add a tenth to the size, so the limit is applied again.
    pixelSize = std::min(RasterSize(utf8, bold, pixelSize), kMaxTextPixels);
    const CachedTexture& run = TextTexture(utf8, pixelSize, bold);
    if (!run.texture) return;
    // Dividing by the raster size actually used keeps the run's canvas size steady: text of size
    // 40 at scale 0.5 is rasterised at 20 pixels, 2 units each. If it shrinks to 19 pixels on
    // screen, the raster of 20 stays and DrawQuad scales it down.
    float unitsPerPixel = size / pixelSize;
    // origin.y is the baseline and run.baseline counts the rows above it, so 18 rows at 2 units
    // put the top 36 units higher.
    float top = origin.y + run.baseline * unitsPerPixel;
    float height = run.height * unitsPerPixel;
    DrawQuad(world, {origin.x, top - height, run.width * unitsPerPixel, height}, run.texture,
             color);
}

int SdlRenderer::RasterSize(std::string_view utf8, bool bold, int pixelSize) {
    // Reused when the size asked is at most this much smaller than the raster.
    constexpr double kReuse = 1.1;
    constexpr size_t kRunsRemembered = 1024;
    // Forgetting the sizes costs little: a run then starts over at the size it is asked for.
    if (_rasterSizes.size() > kRunsRemembered) _rasterSizes.clear();
    std::string key(utf8);
    key += bold ? 'b' : 'r';
    // A new key starts at 0, which marks a run not seen before.
    int& raster = _rasterSizes[key];
    // After a first raster of 100, size 95 reuses it (95 * 1.1 = 104.5), but 90 gives just 99 and
    // makes a new raster of 99. Growing to 101 makes one of 111, which then serves up to 111.
    if (raster > 0 && pixelSize <= raster && pixelSize * kReuse >= raster) return raster;
    // A run drawn at a new size is being scaled: leave it room to grow.
    raster = raster > 0 ? int(std::lround(pixelSize * kReuse)) : pixelSize;
    return raster;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    bool ok = _target ? IMG_SavePNG(_target, path.c_str()) == 0 : SaveWindowPixels(path);
    if (!ok) Log::Error(SdlError(("Cannot save the screenshot " + path).c_str()));
    return ok;
}

SDL_Surface* SdlRenderer::CopyCentre(int width, int height) const {
    if (!_target || width > _target->w || height > _target->h) return nullptr;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    // 540 x 960 out of a 1080 x 1920 canvas starts at (270, 480).
    SDL_Rect area{(_target->w - width) / 2, (_target->h - height) / 2, width, height};
    // A plain copy: the picture's own alpha is kept, not blended onto the copy.
    SDL_SetSurfaceBlendMode(_target, SDL_BLENDMODE_NONE);
    const bool ok = SDL_BlitSurface(_target, &area, copy, nullptr) == 0;
    // Back to SDL's default for a surface with alpha.
    SDL_SetSurfaceBlendMode(_target, SDL_BLENDMODE_BLEND);
    if (ok) return copy;
    SDL_FreeSurface(copy);
    return nullptr;
}

bool SdlRenderer::SaveCentre(const std::string& path, int width, int height) const {
    SDL_Surface* copy = CopyCentre(width, height);
    const bool ok = copy && IMG_SavePNG(copy, path.c_str()) == 0;
    if (copy) SDL_FreeSurface(copy);
    if (!ok) Log::Error(SdlError(("Cannot save " + path).c_str()));
    return ok;
}

// Uses the _view of the last frame, so a frame must have been drawn. It leaves the window as
// render target, so call it between frames, not between BeginFrame and EndFrame.
bool SdlRenderer::SaveWindowPixels(const std::string& path) const {
    SDL_Rect canvas = CanvasPixels();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, canvas.w, canvas.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The kept frame holds what the window shows; the back buffer is gone after a present.
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
    bool ok = SDL_RenderReadPixels(_renderer, &canvas, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (_frame) SDL_SetRenderTarget(_renderer, nullptr);
    SDL_FreeSurface(shot);
    return ok;
}

Vec2 SdlRenderer::WindowToCanvas(int x, int y) const {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    float pixelX = float(x), pixelY = float(y);
    if (_window) {
        // High-DPI windows report the pointer in points, not output pixels.
        int winW = 0, winH = 0;
        SDL_GetWindowSize(_window, &winW, &winH);
        if (winW > 0 && winH > 0) {
            pixelX = x * float(outW) / winW;
            pixelY = y * float(outH) / winH;
        }
    }
    // Fitted afresh instead of taken from _view, so it holds before the first frame and right
    // after a resize. With a window of 540 x 960 points and an output of 1080 x 1920, x 270
    // becomes pixel 540 and canvas x 0. A pointer over the bars gives a position outside the
    // canvas.
    return Letterbox::Fit(outW, outH).PixelToCanvas({pixelX, pixelY});
}

}  // namespace engine
