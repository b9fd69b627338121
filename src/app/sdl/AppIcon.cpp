/*
 * Draws two catalogue sprites centred on an offscreen canvas, the frame first and the hero over
 * it, then copies the middle of that picture into a surface for the window's icon.
 */
#include "app/sdl/AppIcon.h"

#include "engine/render/SpriteCatalog.h"

namespace tarnel {

namespace {
// What window managers show best in a title bar and a task switcher.
constexpr int kWindowIconSize = 64;
}  // namespace

void DrawAppIcon(engine::SdlRenderer& offscreen, int size) {
    auto& catalog = engine::SpriteCatalog::Get();
    const engine::Sprite frame = catalog.Find("Card/Frame_Legendary");
    const engine::Sprite hero = catalog.Find("Hero/Swordsman");
    // The hero takes 72 % of the side: at size 64 about 46 units, with 9 left on each side.
    const float s = float(size), art = s * 0.72f;
    offscreen.BeginFrame(engine::Color::Clear());
    offscreen.DrawSprite({}, {-s * 0.5f, -s * 0.5f, s, s}, &frame, engine::Color::White());
    offscreen.DrawSprite({}, {-art * 0.5f, -art * 0.5f, art, art}, &hero, engine::Color::White());
    offscreen.EndFrame();
}

void SetWindowIcon(SDL_Window* window) {
    auto offscreen = engine::SdlRenderer::CreateOffscreen();
    if (!window || !offscreen) return;
    DrawAppIcon(*offscreen, kWindowIconSize);
    if (SDL_Surface* icon = offscreen->CopyCentre(kWindowIconSize, kWindowIconSize)) {
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon's pixels.
        SDL_FreeSurface(icon);
    }
}

}  // namespace tarnel
