#pragma once
// Base of the board's one-object effect tweens: each draws values of one node
// and nothing else, and is killed with its node.
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tarnel {

class EffectTween : public engine::Tween {
  public:
    engine::Node* Target() const override { return _node.Get(); }

  protected:
    EffectTween(engine::Node* node, float duration)
        : engine::Tween(duration), _node(node->Handle()) {
        DrawsOnly(node);
    }

    bool TargetLost() const override { return !_node; }
    bool SetsOnlyValues() const override { return true; }
    void Render(double position) final {
        if (engine::Node* node = _node.Get()) Draw(*node, position);
    }
    virtual void Draw(engine::Node& node, double position) = 0;

    // Before a part reads its start value, as a tween of one value reads it.
    void TakeStart() {
        if (OthersMayDraw()) engine::TweenManager::Get().DrawBehind(*this);
    }

  private:
    engine::NodeHandle _node;
};

}  // namespace tarnel
