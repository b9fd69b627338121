#pragma once
// Where the player's inputs are told as they take effect, so a recorder can
// keep a run: presses of controls (by pointer, key or script), steps on the
// board, and key commands that press nothing. Without a listener it does nothing.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Clickable;

class InputJournal {
  public:
    class Listener {
      public:
        virtual ~Listener() = default;
        // Before the control reacts, so it is still where it was pressed.
        virtual void Pressed(Clickable& control, Vec2 canvasPoint) = 0;
        // The board acts on a step onto the card `offset` away from the hero.
        virtual void Stepped(Vec2 offset) = 0;
        virtual void KeyCommand(Key key) = 0;
    };

    static void SetListener(Listener* listener) { _listener = listener; }
    static void Press(Clickable& control, Vec2 canvasPoint) {
        if (_listener) _listener->Pressed(control, canvasPoint);
    }
    static void Step(Vec2 offset) {
        if (_listener) _listener->Stepped(offset);
    }
    static void Command(Key key) {
        if (_listener) _listener->KeyCommand(key);
    }

  private:
    static inline Listener* _listener = nullptr;
};

}  // namespace engine
