/*
 * Draws the chip first and the text over it, both faded by `alpha`; without text or a yes from
 * `shows`, nothing is drawn.
 */
#include "board/OddsBadge.h"

#include "engine/scene/Node.h"

namespace tarnel {

void OddsBadge::Render(engine::Renderer& renderer, const engine::Affine2& world, float alpha) {
    if (GetText().empty() || !Shows()) return;
    engine::Color tint = chipColor;
    tint.a *= alpha;
    renderer.DrawSprite(world, GetNode()->LocalRect(), chip.def ? &chip : nullptr, tint);
    Text::Render(renderer, world, alpha);
}

}  // namespace tarnel
