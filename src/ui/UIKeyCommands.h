#pragma once
// The keyboard's (and a gamepad's) way through the popups: Escape closes the
// top popup by its close or cancel button, from another tab page goes back to
// the board's, and on the bare board asks whether to quit; Enter presses the top popup's first
// button. The top popup is the newest panel of the root window, or else a window opened over the
// board (the item window, the about window). Sits on the root window's node.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace tarnel {

class UIKeyCommands : public engine::Component {
  public:
    static constexpr const char* QuitQuestion = "确定要退出游戏吗？";

    void Update(float dt) override;
    // Update acts only on a key press, and a frame with input is always played in full.
    engine::Due NextUpdate() const override { return engine::Due::Never(); }

    // The popup that the keys act on, or null when the board is on top.
    engine::Node* TopPopup() const;
    // Its first shown button in child order (Enter), and its way back (Escape).
    static engine::Button* FirstButton(engine::Node* popup);
    static engine::Button* BackButton(engine::Node* popup);

  private:
    void OnEscape();
    // From another tab page Escape first goes back to the board's page.
    bool BackToFirstTab() const;
};

}  // namespace tarnel
