#pragma once
// A tween of one value: it captures its starting state when it first starts
// (after its delay) and then applies the eased progress in [0, 1]. The
// factories in Tweens.h build tweeners from a capture and an apply function.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweener : public Tween {
  public:
    using CaptureFn = std::function<void()>;
    using ApplyFn = std::function<void(float progress)>;

    // With a null `target` the tweener is bound to no node and never loses it.
    // Neither function is called once the target is gone.
    Tweener(Node* target, float duration, CaptureFn capture, ApplyFn apply);

    Node* Target() const override { return _target.Get(); }

  protected:
    // For a tweener that captures and applies through its own overrides, with
    // its values in its members rather than in functions (no allocation each).
    Tweener(Node* target, float duration) : Tweener(target, duration, nullptr, nullptr) {}
    virtual void Capture() { _capture(); }
    virtual void Set(float progress) { _apply(progress); }
    // True when the value set last still stands on the target, so that setting
    // it again would change nothing; a tweener that cannot tell says false.
    virtual bool LastSetStands() const { return false; }
    bool EndStands() const override { return TargetLost() || LastSetStands(); }
    // The game's own capture and apply functions may do anything.
    bool SetsOnlyValues() const override { return !_capture && !_apply; }

    void Render(double position) override;
    void OnRewind() override;
    bool TargetLost() const final { return _hasTarget && !_target; }

  private:
    void Apply(float linearProgress);

    NodeHandle _target;
    bool _hasTarget;
    CaptureFn _capture;
    ApplyFn _apply;
    bool _started = false;
};

}  // namespace engine
