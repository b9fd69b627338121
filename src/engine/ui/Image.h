#pragma once
// A picture stretched over its node's rect, tinted by the node colour. With
// no sprite it draws a solid quad of the node colour (panels, dimmers), unless
// `drawWhenEmpty` is off: pictures that are still loading then draw nothing.
// Images catch clicks by default, so a panel blocks what lies below it.
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    Image() { raycastTarget = true; }
    explicit Image(Sprite s) : Image() { sprite = std::move(s); }

    Sprite sprite;
    bool drawWhenEmpty = true;
    bool preserveAspect = false;  // fit the sprite's own proportions inside the rect, centred
    // Share of the rect drawn, from the left (bars). A sprite is squeezed, not cut:
    // drawn shapes such as rounded bars still look right.
    float fillAmount = 1;

    // The part of the node's local rect the picture covers.
    Rect DrawRect() const;
    void Render(Renderer& renderer, const Affine2& world, float alpha) override;
};

}  // namespace engine
