#pragma once
// The offline reward popup: the coins the bank made while the game was
// closed, paid once, or twice after a watched advertisement. Closing it
// without taking them leaves them for the next load of the board. The
// prefab builds it inactive and wires it first, so its first activation is
// also its creation.
#include "engine/core/Task.h"
#include "model/UIEventDefine.h"
#include "ui/PopupPanel.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnel {

class UIOfflineReward final : public UIMonoWindow, public PopupPanel<UIEventDefine::OfflineReward> {
  public:
    static constexpr const char* CoinsTip = "获得{0}金币";

    void OnEnable() override;

    void ResetData(const UIEventDefine::OfflineReward& message) override;
    void UpdateInfo();
    engine::Task<void> OnRewardAction();
    void OnMultipleRewardAction();
    engine::Task<void> OnWatchAdSuccess();

    // Each button is optional in the layout.
    engine::Text* coinsText = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::Button* multipleRewardButton = nullptr;
    engine::Button* closeButton = nullptr;
    UIEventDefine::OfflineReward msg;

  private:
    void Create();
    // Pays the bank's offline coins times `multiplier`, tells how many, and closes.
    engine::Task<void> Collect(int multiplier);

    bool _created = false;
};

}  // namespace tarnel
