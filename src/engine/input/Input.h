#pragma once
// This frame's input: keys that went down and pointer clicks in canvas units,
// and where a mouse pointer rests (for hover), with its button held or not.
// Back ends (SDL, or a test / headless script) fill it before the frame runs.
#include <optional>
#include <utility>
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
    // None when no mouse is over the window (touch gives none either).
    const std::optional<Vec2>& Pointer() const { return _pointer; }
    bool PointerHeld() const { return _pointerHeld; }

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
    void MovePointer(std::optional<Vec2> canvasPoint) { _pointer = canvasPoint; }
    void HoldPointer(bool held) { _pointerHeld = held; }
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
    std::optional<Vec2> _pointer;
    bool _pointerHeld = false;
};

}  // namespace engine
