#pragma once
// The chest's loot choice: three pieces of one loot group; one is taken for
// free, or all three after a watched advertisement. There is no way to close
// it without taking something.
#include "ui/PopupPanel.h"
#include "ui/UILootPanel.h"

namespace tarnel {

class UIChooseItem final : public UILootPanel, public PopupPanel<UIEventDefine::ChooseItem> {
  public:
    void OnEnable() override;
    void ResetData(const UIEventDefine::ChooseItem& message) override;
    // Takes the selected piece; the others leave the board.
    engine::Task<void> OnChooseAction();
    engine::Task<void> OnRewardAllAction() override;

    engine::Button* chooseButton = nullptr;
    engine::Button* allChooseButton = nullptr;

  private:
    void Create();
    bool _created = false;
};

}  // namespace tarnel
