/*
 * Works out the rect a picture covers and draws it there, tinted by the node colour times the
 * inherited alpha.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
Rect FitAspect(Rect r, Vec2 natural) {
    if (natural.x <= 0 || natural.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    // The smaller ratio fits both sides: a 50x50 sprite in a 200x100 rect scales by 2, leaving 50
    // free on the left and right.
    float scale = std::min(r.w / natural.x, r.h / natural.y);
    float w = natural.x * scale, h = natural.y * scale;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}
}  // namespace

Rect Image::DrawRect() const {
    Rect r = GetNode()->LocalRect();
    if (preserveAspect && sprite.def) r = FitAspect(r, sprite.Size());
    // Applied after the fit, so the share is of the fitted picture.
    r.w *= std::clamp(fillAmount, 0.f, 1.f);
    return r;
}

void Image::Render(Renderer& renderer, const Affine2& world, float alpha) {
    if (!sprite.def && !drawWhenEmpty) return;
    Color tint = GetNode()->GetColor();
    tint.a *= alpha;
    Rect r = DrawRect();
    if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
    renderer.DrawSprite(world, r, sprite.def ? &sprite : nullptr, tint);
}

}  // namespace engine
