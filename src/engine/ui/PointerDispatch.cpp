/*
 * Finds the control a canvas point reaches in two stages. HitAt walks the scene's roots front to
 * back for the top-most node that catches the point, then NearestControl climbs from that node to
 * a control. DispatchClick and ControlAt share both stages, so what is reported as under the
 * pointer is what a click would reach.
 */
#include "engine/ui/PointerDispatch.h"

#include <vector>

#include "engine/render/Graphic.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Clickable.h"

namespace engine {

namespace {

constexpr float kInvisibleAlpha = 0.001f;

bool HasInteractableControl(const Node& node) {
    for (auto& c : node.Components())
        if (auto* control = dynamic_cast<Clickable*>(c.get()); control && control->IsInteractable())
            return true;
    return false;
}

bool CatchesClicks(const Node& node) {
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g->raycastTarget)
            return true;
    return false;
}

// Last child first, children before their parent: the reverse of draw order.
Node* TopMostHit(Node* node, Vec2 point, float parentAlpha) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return nullptr;
    // Alpha multiplies down the tree: 0.5 under 0.5 gives 0.25. Once it reaches the threshold the
    // whole subtree is skipped.
    float alpha = parentAlpha * node->GroupAlpha();
    if (alpha <= kInvisibleAlpha) return nullptr;
    // Children are tried before this node's own rect is tested, so a child lying outside its
    // parent can still be hit.
    for (size_t i = node->ChildCount(); i-- > 0;)
        if (Node* hit = TopMostHit(node->Child(i), point, alpha)) return hit;
    bool target = HasInteractableControl(*node) || CatchesClicks(*node);
    return target && node->HasRect() && node->ContainsWorldPoint(point) ? node : nullptr;
}

Clickable* NearestControl(Node* node) {
    for (; node; node = node->Parent()) {
        for (auto& c : node->Components())
            if (auto* control = dynamic_cast<Clickable*>(c.get());
                control && control->IsActiveAndEnabled())
                return control;
    }
    return nullptr;
}

// The top-most node hit across every root, the last root first.
Node* HitAt(Vec2 canvasPoint) {
    std::vector<Node*> roots;
    // Collected first because the roots have to be tried in the reverse of the order they are
    // visited.
    SceneManager::Get().ForEachRoot([&](Node* root) { roots.push_back(root); });
    for (size_t i = roots.size(); i-- > 0;)
        if (Node* hit = TopMostHit(roots[i], canvasPoint, 1)) return hit;
    return nullptr;
}

}  // namespace

bool DispatchClick(Vec2 canvasPoint) {
    Node* hit = HitAt(canvasPoint);
    if (!hit) return false;
    if (Clickable* control = NearestControl(hit)) control->Click(canvasPoint);
    return true;
}

Clickable* ControlAt(Vec2 canvasPoint) {
    Node* hit = HitAt(canvasPoint);
    return hit ? NearestControl(hit) : nullptr;
}

Vec2 RectWorldCenter(const Node& node) {
    Rect r = node.LocalRect();
    return node.WorldMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace engine
