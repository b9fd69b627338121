#pragma once
// Base of the managed windows. The window manager calls the four hooks: once
// when it creates the window, when the window is opened again while open
// (refresh), every frame while it is open, and when it closes the window.
#include <any>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class UIWindow : public Component {
  public:
    virtual void OnWindowCreate() {}
    virtual void OnWindowRefresh() {}
    // The base does nothing and notes so, like Component::Update.
    virtual void OnWindowUpdate() { _windowUpdatesNothing = true; }
    // When OnWindowUpdate has work again: every frame unless the window says otherwise.
    virtual Due NextWindowUpdate() const {
        return _windowUpdatesNothing ? Due::Never() : Due::Now();
    }
    // Headless fast-forward: how many of the frames `ahead`, at most `max`,
    // one after another, would leave OnWindowUpdate nothing to change.
    virtual int SkippableWindowFrames(FramesAhead ahead, int max) const {
        return NextWindowUpdate().FramesBefore(ahead, max);
    }
    virtual void OnWindowDestroy() {}

    // What the opener passed; replaced by each opening.
    const std::any& UserData() const { return _userData; }
    // The window's full class name.
    const std::string& WindowName() const { return _windowName; }

  private:
    friend class WindowManager;
    std::any _userData;
    std::string _windowName;
    bool _windowUpdatesNothing = false;
};

}  // namespace engine
