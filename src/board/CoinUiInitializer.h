#pragma once
// Finds the text that shows a coin amount, before the first frame.
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace tarnel {

class CoinUiInitializer : public engine::Component {
  public:
    void Update(float dt) override;
    engine::Due NextUpdate() const override;

    engine::Node* coinTextObject = nullptr;
    engine::Text* _coinText = nullptr;
    // Not read: which amount the text shows is up to its owner.
    bool IsGlobalCoinAmount = false;
    bool IsLastRoundCoinAmount = false;

  private:
    bool _started = false;
};

}  // namespace tarnel
