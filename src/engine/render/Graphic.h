#pragma once
// A component that draws. The scene renderer walks the tree in order (the
// last child on top) and asks each active graphic to draw itself.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
  public:
    Graphic() { _isGraphic = true; }
    // `world` is the node's world matrix, `alpha` the product of group alphas above it.
    virtual void Render(Renderer& renderer, const Affine2& world, float alpha) = 0;
    // A graphic that catches pointer clicks (and so blocks what lies below).
    bool raycastTarget = false;
};

class Node;
// Draws every active scene root: the active scene, then the persistent one.
void RenderScene(Renderer& renderer);

}  // namespace engine
