#pragma once
// This frame's input: keys that went down and pointer clicks in canvas units.
// Back ends (SDL, or a test / headless script) fill it before the frame runs.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Fullscreen is the window's own key (F11, Alt+Enter); the game never sees it as Enter.
enum class Key { None, Up, Down, Left, Right, Escape, Enter, Space, Fullscreen };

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
    // Called after the frame: this frame's keys and clicks are spent.
    void EndFrame();
    void Reset();

  private:
    std::vector<Key> _keys;
    std::vector<Vec2> _clicks;
    bool _quit = false;
};

}  // namespace engine
