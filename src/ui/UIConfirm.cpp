/*
 * Fills the dialog from a message: it starts the showing, sets the text, rewires the shown buttons
 * for this message's answer and centres them.
 */
#include "ui/UIConfirm.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tarnel {

namespace {
constexpr float kButtonSpacing = 380;
}

void UIConfirm::ResetData(const UIEventDefine::Confirm& message) {
    FadeShow();
    text->SetText(message.content);
    for (size_t j = 0; j < buttons.size(); ++j) {
        engine::Button* button = buttons[j];
        const bool shown = static_cast<int>(j) < message.showButtonCount;
        button->GetNode()->SetActive(shown);
        if (!shown) continue;
        // The dialog is filled anew for each message; listeners left from an earlier one would
        // call its answer too.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(
            [this, action = message.buttonAction, name = button->GetNode()->Name()] {
                if (IsHiding()) return;
                if (action) action(name);
                FadeHide();
            });
    }
    PlaceShownButtons(message.showButtonCount);
}

void UIConfirm::PlaceShownButtons(int shownCount) const {
    const int count = std::min(shownCount, static_cast<int>(buttons.size()));
    for (int j = 0; j < count; ++j) {
        engine::Node* node = buttons[static_cast<size_t>(j)]->GetNode();
        // Centred around 0: three buttons stand at -380, 0 and 380, two at -190 and 190.
        const float x =
            (static_cast<float>(j) - static_cast<float>(count - 1) / 2) * kButtonSpacing;
        node->SetLocalPosition({x, node->LocalPosition().y, 0});
    }
}

}  // namespace tarnel
