#pragma once
// Marks a panel that covers the board: while its node is active the board
// takes no input, keys or clicks. Every popup but the tips carries one, as do
// the tab pages other than the fight page and the death overview.
#include "engine/scene/Component.h"

namespace tarnel {

class BoardInputBlocker : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _raised = false;
};

}  // namespace tarnel
