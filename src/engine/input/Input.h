#pragma once
// This frame's input: keys that went down and pointer clicks in canvas units.
// Back ends (SDL, or a test / headless script) fill it before the frame runs.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { None, Up, Down, Left, Right, Escape, Enter, Space };

class Input {
  public:
    static Input& Get();

    bool GetKeyDown(Key key) const;
    const std::vector<Vec2>& Clicks() const { return _clicks; }
    bool QuitRequested() const { return _quit; }
    bool Any() const { return !_keys.empty() || !_clicks.empty(); }

    // Called by back ends and scripts before a frame.
    void PressKey(Key key) { _keys.push_back(key); }
    void Click(Vec2 canvasPoint) { _clicks.push_back(canvasPoint); }
    void RequestQuit() { _quit = true; }

    // The window's state, from its events. A hidden or minimised window
    // presents nothing; without focus its decorative loops wait.
    void SetWindowShown(bool shown) { _windowShown = shown; }
    void SetWindowFocused(bool focused) { _windowFocused = focused; }
    bool WindowShown() const { return _windowShown; }
    bool WindowFocused() const { return _windowFocused; }
    // The window's pixels were lost or resized: the next frame is drawn whole.
    void RequestRedraw() { _redraw = true; }
    bool TakeRedraw() { return std::exchange(_redraw, false); }
    // Called after the frame: this frame's keys and clicks are spent.
    void EndFrame();
    void Reset();

  private:
    std::vector<Key> _keys;
    std::vector<Vec2> _clicks;
    bool _quit = false;
    bool _windowShown = true;
    bool _windowFocused = true;
    bool _redraw = false;
};

}  // namespace engine
