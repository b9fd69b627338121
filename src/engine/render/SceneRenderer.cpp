/*
 * Draws the scene depth first, each node before its children, multiplying transforms and group
 * alphas on the way down.
 */
#include "engine/render/Graphic.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
void RenderNode(Renderer& renderer, Node* node, const Affine2& parentWorld, float parentAlpha) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    Affine2 world = parentWorld * node->LocalMatrix();
    float alpha = parentAlpha * node->GroupAlpha();
    // The product is tested, so two nested groups at 0.03 (0.0009 together) hide everything
    // beneath them though neither would alone.
    if (alpha <= 0.001f) return;
    for (auto& c : node->Components())
        if (c->IsGraphic() && c->Enabled())
            static_cast<Graphic*>(c.get())->Render(renderer, world, alpha);
    for (size_t i = 0; i < node->ChildCount(); ++i)
        RenderNode(renderer, node->Child(i), world, alpha);
}
}  // namespace

void RenderScene(Renderer& renderer) {
    SceneManager::Get().ForEachRoot(
        [&](Node* root) { RenderNode(renderer, root, Affine2{}, 1.0f); });
}

}  // namespace engine
