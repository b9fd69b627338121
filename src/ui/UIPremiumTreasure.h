#pragma once
// The premium chest: its rewards, all taken after a watched advertisement,
// which restarts the chest's countdown. Closing takes nothing and leaves the
// chest ready.
#include "ui/PopupPanel.h"
#include "ui/UILootPanel.h"

namespace tarnel {

class UIPremiumTreasure final : public UILootPanel,
                                public PopupPanel<UIEventDefine::PremiumTreasure> {
  public:
    void OnEnable() override;
    void ResetData(const UIEventDefine::PremiumTreasure& message) override;
    engine::Task<void> OnRewardAllAction() override;
    void OnCloseAction();

    engine::Button* chooseButton = nullptr;
    engine::Button* closeButton = nullptr;

  private:
    void Create();
    bool _created = false;
};

}  // namespace tarnel
