#pragma once
// The buildings tab page: coins and lucky stars, the bank (its level, what it
// pays now and at the next level, the price of that level) and the treasure
// building, whose level is the lucky level; its button opens the lucky popup.
// Coins and lucky stars follow the record only while the page is shown. The
// prefab builds it inactive and wires it first, so its first activation is
// also its creation.
#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace tarnel {

class GameDataManager;

class UIPanelBuildings : public engine::Component {
  public:
    static constexpr const char* ProduceText = "每{0}秒获得{1}枚金币";
    static constexpr const char* UpgradedTip = "升级成功";

    void OnEnable() override;
    void OnDisable() override;

    void UpdateBank();
    void UpdateTreasure();
    void UpdateCoins(int32_t amount);
    void UpdateDiamonds(int32_t amount);
    engine::Task<void> OnUpgradeBank();
    void OnUpgradeTreasure();

    engine::Text* coinsText = nullptr;
    engine::Text* diamondsText = nullptr;
    engine::Text* bankLevelText = nullptr;
    engine::Text* descText = nullptr;
    engine::Text* nextLevelDescText = nullptr;
    engine::Text* upgradeNumText = nullptr;
    // Shown only below the bank's highest level, and only at it.
    std::vector<engine::Node*> maxLevelDisableObjs;
    std::vector<engine::Node*> maxLevelEnableObjs;
    // Shown in place of the production while the bank is not built.
    engine::Node* notBuiltObj = nullptr;
    engine::Button* upgradeBankButton = nullptr;
    engine::Text* treasureLevelText = nullptr;
    engine::Button* upgradeTreasureButton = nullptr;

  private:
    void Create();

    bool _created = false;
    GameDataManager* _data = nullptr;
    unsigned _coinsId = 0, _diamondsId = 0;
};

}  // namespace tarnel
