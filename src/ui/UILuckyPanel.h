#pragma once
// The lucky-level popup: the chance of each rarity of equipment at the
// current lucky level and at the next one, and the next level bought with
// lucky stars. It fills itself each time it is shown and after each
// purchase. The prefab builds it inactive and wires it first, so its first
// activation is also its creation.
#include <array>

#include "engine/core/Task.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnel {

class UILuckyPanel : public UIMonoWindow {
  public:
    static constexpr size_t RarityCount = 6;
    static constexpr const char* CurrentLevelText = "当前等级:{0}";
    static constexpr const char* NextLevelText = "下一等级:{0}";
    static constexpr const char* MaxLevelText = "已满级";
    static constexpr const char* MaxLevelPrice = "?????";
    static constexpr const char* UpgradedTip = "升级成功";

    void OnEnable() override;

    void UpdateUI();
    engine::Task<void> OnUpgradeAction();
    void OnCloseAction() { FadeHide(); }

    engine::Text* currentLevelText = nullptr;
    engine::Text* nextLevelText = nullptr;
    // One per rarity, Common to Mythic.
    std::array<engine::Text*, RarityCount> currentLevelPercentTexts{};
    std::array<engine::Text*, RarityCount> nextLevelPercentTexts{};
    // The player's lucky stars, and the price of the next level in them.
    engine::Text* currentCoinsText = nullptr;
    engine::Text* upgradeNeedCoinsText = nullptr;
    engine::Button* upgradeButtton = nullptr;
    engine::Button* closeButton = nullptr;

  private:
    void Create();
    // The lucky levels the rarity table has a column for.
    static int32_t LevelCount();

    bool _created = false;
};

}  // namespace tarnel
