/*
 * Looks up the text component of its coin object once, on the first update, then asks for no
 * further frames.
 */
#include "board/CoinUiInitializer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace tarnel {

engine::Due CoinUiInitializer::NextUpdate() const {
    return _started ? engine::Due::Never() : engine::Due::Now();
}

void CoinUiInitializer::Update(float) {
    if (_started) return;
    _started = true;
    if (coinTextObject) _coinText = coinTextObject->GetComponent<engine::Text>();
}

}  // namespace tarnel
