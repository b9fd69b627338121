#pragma once
// Behaviour attached to a node. OnCreate runs when the component is added,
// OnEnable/OnDisable when the node becomes active or inactive in the tree,
// Update every frame while active, OnDestroy before the node goes away.
// NextUpdate tells the frame loop when Update has work again, so an idle
// game sleeps (window) or skips frames (headless).
#include <optional>
#include <type_traits>

#include "engine/core/Due.h"

namespace engine {

class Node;

class Component {
  public:
    virtual ~Component() = default;
    Node* GetNode() const { return _node; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The base does nothing and notes so: such a component is left out of the frame.
    virtual void Update(float /*dt*/) { _updatesNothing = true; }
    // By default every frame while Update does something; a component whose
    // Update only acts at known moments returns the next one.
    virtual Due NextUpdate() const { return _updatesNothing ? Due::Never() : Due::Now(); }
    bool UpdatesNothing() const { return _updatesNothing; }
    // While resting, Update has nothing to do, NextUpdate is never and no
    // frame time counts: the frame passes the component without asking it.
    // For one that has work only now and then (a button's squeeze).
    bool Resting() const { return _resting; }
    // Passed over by the frame, for good or while resting.
    bool Passed() const { return _updatesNothing || _resting; }
    // True when class T keeps the empty Update above: known before its first
    // frame, so a new one costs no frame just to find out.
    template <typename T>
    static constexpr bool KeepsEmptyUpdate() {
        if constexpr (requires { &T::Update; })
            return std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
        else
            return false;
    }
    // Headless fast-forward. Most components are asked once, after a full
    // frame, for their NextUpdate. One whose Update counts frame time, or
    // moves only its own nodes (a squeeze, a slide), says so here; it is then
    // asked before each frame whether a frame of `dt` numbered `frame`
    // starting at `now` would leave Update nothing else to do, and, when the
    // frame is skipped, counts its time or moves its nodes in SkipFrame.
    virtual bool CountsFrameTime() const { return false; }
    // Both answers for the frame loop at once: none when the component counts
    // frame time, else its NextUpdate. For a class that answers both from one check.
    virtual std::optional<Due> NextUpdateUnlessCounting() const {
        if (CountsFrameTime()) return std::nullopt;
        return NextUpdate();
    }
    virtual bool CanSkipFrame(double /*now*/, long long /*frame*/, float /*dt*/) const {
        return false;
    }
    virtual void SkipFrame(float /*dt*/) {}
    // The same over a run of frames: how many of the frames `ahead`, at most
    // `max`, it could skip one after another, and counting them at once. One
    // that knows only the next frame says so (at most one).
    virtual int SkippableFrames(FramesAhead ahead, float dt, int max) const {
        return max > 0 && CanSkipFrame(ahead.now, ahead.frame, dt) ? 1 : 0;
    }
    virtual void SkipFrames(float dt, int frames) {
        for (int i = 0; i < frames; ++i) SkipFrame(dt);
    }
    // Graphics draw; the scene renderer asks this instead of a cast per frame.
    bool IsGraphic() const { return _isGraphic; }
    virtual void OnDestroy() {}
    // The application is about to quit (the last chance to save).
    virtual void OnApplicationQuit() {}

  protected:
    bool _isGraphic = false;
    void SetResting(bool resting) { _resting = resting; }

  private:
    friend class Node;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _updatesNothing = false;
    bool _resting = false;
};

}  // namespace engine
