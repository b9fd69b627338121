#pragma once
// The fight odds on an enemy card: a line of text on a dark chip. Whether the
// odds still hold is asked at every draw, not once a frame, so odds played
// from a state of the pawns that has changed since are never drawn, not even
// in the frame of the change.
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace tarnel {

class OddsBadge final : public engine::Text {
  public:
    void Render(engine::Renderer& renderer, const engine::Affine2& world, float alpha) override;
    bool Shows() const { return shows && shows(); }

    // Empty: nothing is drawn.
    std::function<bool()> shows;
    engine::Sprite chip;
    engine::Color chipColor = engine::Color::Rgb(12, 12, 24, 200);
};

}  // namespace tarnel
