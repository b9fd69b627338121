#pragma once
// The strengthen popup: a piece's attributes now and after one more
// strengthening, the coin price and the chance of success. Strengthening
// keeps the popup open, refreshed after a success, so the player can go on.
// Attack speed does not grow; its row shows the same value in both columns.
// The prefab builds it inactive and wires it first, so its first activation
// is also its creation.
#include <memory>

#include "engine/core/Task.h"
#include "model/UIEventDefine.h"
#include "ui/PopupPanel.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnel {

class ItemUserData;
class UIItemSlot;

class UIStrengthenEquipment : public UIMonoWindow,
                              public PopupPanel<UIEventDefine::StrengthEquipment> {
  public:
    static constexpr const char* SuccessRateText = "成功率:{0}%";
    static constexpr const char* IncreaseColor = "#25D143";
    static constexpr const char* StrengthenedTip = "强化成功";

    void OnEnable() override;

    void ResetData(const UIEventDefine::StrengthEquipment& message) override;
    void UpdateInfo();
    engine::Task<void> OnStrengthAction();

    UIItemSlot* itemSlot = nullptr;
    engine::Text* itemTypeText = nullptr;
    engine::Text* itemNameText = nullptr;
    // One line per attribute in each column, so the rows stay aligned.
    engine::Text* attributeNameText = nullptr;
    engine::Text* attributeAmountText = nullptr;
    engine::Text* nextAttributeAmountText = nullptr;
    engine::Text* strengthAmountText = nullptr;
    engine::Text* strengthSuccessText = nullptr;
    engine::Button* strengthButton = nullptr;
    engine::Button* closeButton = nullptr;
    std::shared_ptr<ItemUserData> itemUserData;

  private:
    void Create();

    bool _created = false;
};

}  // namespace tarnel
