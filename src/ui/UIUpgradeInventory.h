#pragma once
// The extra-capacity popup, offered when the inventory is full: two more
// places for a watched advertisement, up to the inventory's maximum. It also
// leads to the inventory page, where pieces can be sold to make room, so a
// full inventory is never a dead end even without advertisements. The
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

class UIUpgradeInventory final : public UIMonoWindow,
                                 public PopupPanel<UIEventDefine::UpgradeInventory> {
  public:
    static constexpr const char* DescText = "背包已达上限，\n是否额外解锁{0}格上限({1}/{2})？";
    static constexpr const char* UnlockedTip = "已解锁背包额外上限({1}/{2})";
    static constexpr const char* AtMaximumTip = "背包额外上限已满";
    static constexpr const char* InventoryPage = "PanelInventory";

    void OnEnable() override;

    void ResetData(const UIEventDefine::UpgradeInventory& message) override;
    void UpdateInfo();
    void OnWatchAdRewardAction();
    engine::Task<void> OnWatchAdSuccess();
    // Closes the popup and shows the inventory page.
    void OnGoToInventoryAction();

    // All optional in the layout.
    engine::Text* descText = nullptr;
    engine::Button* watchAdRewardButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* goToInventoryButton = nullptr;
    UIEventDefine::UpgradeInventory msg;

  private:
    void Create();
    // The three numbers of the texts, as they are now.
    std::string Formatted(std::string_view text) const;

    bool _created = false;
};

}  // namespace tarnel
