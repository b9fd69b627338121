#pragma once
// The item window: the item looked at ("new" side) and, for equipment, the
// piece worn in its slot ("current" side) with an arrow per attribute row.
// It offers use, sell, equip, take off, strengthen and lock as they apply;
// the record carries each out, and the window says what followed. A second
// ShowItemInfo while it is open fills it again in place.
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/services/EventBus.h"
#include "engine/services/WindowManager.h"
#include "ui/ItemDetails.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace tarnel {

class GameDataManager;
class ItemProductData;
class ItemUserData;

class UIItemInfo : public engine::UIWindow {
  public:
    static constexpr const char* Location = "UIItemInfo";
    static constexpr const char* LockedSaleTip = "装备已锁定，请先解锁再出售";

    void OnWindowCreate() override;
    void OnWindowRefresh() override;
    void OnWindowDestroy() override;

    void UpdateInfo(std::shared_ptr<ItemUserData> item);
    void UpdateLockText();
    void FadeShow();
    // Ends with the window closed; a second call while hiding is ignored.
    void FadeHide();
    bool IsHiding() const { return _hiding; }

    engine::Task<void> OnUseAction();
    engine::Task<void> OnSaleAction();
    engine::Task<void> OnEquipAction();
    engine::Task<void> OnUnEquipAction();
    void OnStrengthAction();
    engine::Task<void> OnLockAction();

    // "Current" is the worn piece, "new" the item looked at.
    ItemDetailView current;
    ItemDetailView newItem;
    CompareArrows compare;
    engine::Text* saleButtonText = nullptr;
    engine::Text* lockButtonText = nullptr;
    std::shared_ptr<ItemUserData> equipUserData;
    const ItemProductData* equipProductData = nullptr;
    std::shared_ptr<ItemUserData> currentUserData;
    const ItemProductData* currentProductData = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* useButton = nullptr;
    engine::Button* saleButton = nullptr;
    engine::Button* equipButton = nullptr;
    engine::Button* unEquipButton = nullptr;
    engine::Button* strengthButton = nullptr;
    engine::Button* lockButton = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* panel = nullptr;

  private:
    void FindChildren();
    void BindButtons();
    void ShowFromUserData();
    void ShowWornComparison();
    // The shown action buttons side by side, centred.
    void ArrangeButtons();
    using WornChange = engine::Task<void> (GameDataManager::*)(std::string, bool);
    // Equips or takes off, then the hero, the lists, a sound, and the window closes.
    engine::Task<void> ChangeWornPieces(WornChange change);
    // The lists a change of this item touches.
    static void SendItemChanged(bool worn);

    engine::EventGroup _eventGroup;
    bool _hiding = false;
};

}  // namespace tarnel
