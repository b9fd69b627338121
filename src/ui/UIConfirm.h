#pragma once
// The confirmation dialog behind the Confirm message. Each shown button
// delivers its object name to the answer callback, then closes the dialog;
// the caller tells the buttons apart by those names ("GreenButton" confirms).
#include <vector>

#include "model/UIEventDefine.h"
#include "ui/PopupPanel.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace tarnel {

class UIConfirm : public UIMonoWindow, public PopupPanel<UIEventDefine::Confirm> {
  public:
    // Shows the first showButtonCount buttons (all of them when it is larger,
    // none for 0: such a dialog cannot be closed).
    void ResetData(const UIEventDefine::Confirm& message) override;

    engine::Text* text = nullptr;
    engine::Image* bgImage = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Text*> buttonTexts;

  private:
    // Spreads the shown buttons evenly across the panel.
    void PlaceShownButtons(int shownCount) const;
};

}  // namespace tarnel
