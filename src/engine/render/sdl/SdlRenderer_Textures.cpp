// How the SDL renderer turns sprites and text runs into cached textures.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/ShapeRaster.h"
#include "engine/services/AssetService.h"

namespace engine {

namespace {

constexpr int kMaxShapePixels = 2048;
// Shapes are drawn at their on-screen size, rounded up to this step so a
// scale tween reuses a few textures instead of making one per frame.
constexpr int kShapeStep = 4;

// 100 units at 0.33 pixels each need 33 pixels, which rounds up to 36. A size of zero still gives
// one step, so the surface is never empty; above the limit the quad stretches the texture.
int ShapePixels(float units, float pixelsPerUnit) {
    int pixels = int(std::ceil(units * pixelsPerUnit / kShapeStep)) * kShapeStep;
    return std::clamp(pixels, kShapeStep, kMaxShapePixels);
}

// The glyph or file name is part of the key, so a location that changes to another one gets a new
// texture.
std::string SpriteKey(const SpriteDef& def) {
    switch (def.kind) {
        case SpriteKind::Emoji:
            return "emoji|" + def.location + "|" + def.emoji;
        case SpriteKind::Png:
            return "png|" + def.location + "|" + def.file;
        case SpriteKind::Shape:
            break;
    }
    return "shape|" + def.location;
}

}  // namespace

const CachedTexture& SdlRenderer::SpriteTexture(const SpriteDef& def, const Rect& local,
                                                float pixelsPerUnit) {
    std::string key = SpriteKey(def);
    int width = 0, height = 0;
    // Shapes get one texture per rounded size. Emoji and PNG pictures keep their own size, so one
    // texture serves them at every scale.
    if (def.kind == SpriteKind::Shape) {
        // A negative width or height still needs a positive pixel count.
        width = ShapePixels(std::fabs(local.w), pixelsPerUnit);
        height = ShapePixels(std::fabs(local.h), pixelsPerUnit);
        key += "|" + std::to_string(width) + "x" + std::to_string(height);
    }
    if (const CachedTexture* cached = _sprites.Find(key)) return *cached;
    // A picture that fails goes in with a null texture, which DrawSprite skips.
    return _sprites.Insert(key, UploadSurface(RasteriseSprite(def, width, height)));
}

// Returns a surface the caller owns, or null; UploadSurface frees it. Width and height matter to
// shapes alone and are 0 for the other kinds.
SDL_Surface* SdlRenderer::RasteriseSprite(const SpriteDef& def, int width, int height) {
    switch (def.kind) {
        case SpriteKind::Emoji: {
            TTF_Font* font = _fonts.Emoji();
            if (!font) return nullptr;  // already reported when the font failed to open
            SDL_Surface* glyph =
                TTF_RenderUTF8_Blended(font, def.emoji.c_str(), {255, 255, 255, 255});
            if (!glyph) ReportMissing(def, std::string("emoji not rendered: ") + TTF_GetError());
            return glyph;
        }
        case SpriteKind::Png: {
            auto file = AssetService::Get().ContentFile(def.file);
            if (!file) {
                ReportMissing(def, def.file + " is not in the content");
                return nullptr;
            }
            SDL_Surface* picture = IMG_Load(file->c_str());
            if (!picture)
                ReportMissing(def, "cannot load " + file->string() + ": " + IMG_GetError());
            return picture;
        }
        case SpriteKind::Shape:
            break;
    }
    std::vector<uint32_t> pixels = RasteriseShape(def, width, height);
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    // The view borrows `pixels`, so hand back a copy that owns its memory.
    SDL_Surface* shape = view ? SDL_DuplicateSurface(view) : nullptr;
    // The view goes while `pixels` is still alive; SDL accepts null here.
    SDL_FreeSurface(view);
    return shape;
}

const CachedTexture& SdlRenderer::TextTexture(std::string_view utf8, int pixelSize, bool bold) {
    std::string key(utf8);
    // The separator keeps text and size apart: without it "a1" at size 2 and "a" at size 12 would
    // share a key.
    key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r");
    if (const CachedTexture* cached = _texts.Find(key)) return *cached;
    TTF_Font* font = _fonts.Text(bold, pixelSize);
    if (!font) return _texts.Insert(key, nullptr);
    // White, so one texture serves every colour through the vertex colour.
    SDL_Surface* run =
        TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), {255, 255, 255, 255});
    // The ascent is read while the font is still set to pixelSize. DrawText needs it to put the
    // baseline at its origin.
    return _texts.Insert(key, UploadSurface(run), TTF_FontAscent(font));
}

SDL_Texture* SdlRenderer::UploadSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // upload worked.
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Quads are often drawn at another size than their texture, such as text that keeps its raster
    // during a scale tween.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SdlRenderer::ReportMissing(const SpriteDef& def, const std::string& reason) {
    // insert reports true just for a new location, so a picture that is tried again after leaving
    // the cache does not repeat its error line.
    if (_reported.insert(def.location).second)
        Log::Error("Sprite \"" + def.location + "\" has no picture: " + reason);
}

}  // namespace engine
