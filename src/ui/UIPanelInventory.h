#pragma once
// The inventory tab page: the twelve equipment slots, the hero's stats, and
// a grid with one slot per unit of capacity holding the unequipped items in
// their sorted order. A pressed slot opens the item window; the one-key sale
// sells what the settings page's threshold covers. The grid only grows. A
// slot is selected only while its item window is open.
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/services/EventBus.h"

namespace engine {
class Button;
class Node;
class Text;
class ToggleGroup;
}  // namespace engine

namespace tarnel {

class ItemUserData;
class MapManager;
class UIItemSlot;

class UIPanelInventory final : public engine::Component {
  public:
    // Up to seven rows of eight; a larger bag shrinks its slots into rows of ten.
    static constexpr int WideColumns = 8, NarrowColumns = 10, WideRows = 7;
    static constexpr const char* NoThresholdTip = "未设置一键出售品质，请前往设置界面设置";
    static constexpr const char* SoldTip = "一键出售共获得{0}金币";
    static constexpr const char* NothingSoldTip = "没有符合条件的装备出售";

    // The board whose hero's stats the page shows; its window hands it over.
    void FollowBoard(std::weak_ptr<MapManager> board);

    void OnEnable() override;
    void OnDisable() override;
    // Once the item window has closed, no slot stays selected, so the next
    // press on the same slot opens it again.
    void Update(float dt) override;
    engine::Due NextUpdate() const override;

    void UpdateEquipmentData();
    void UpdateInventoryData();
    void UpdateStatsInfo();
    void OnToggleValueChangedAction(bool isOn, const std::shared_ptr<ItemUserData>& item);
    engine::Task<void> OnOneKeySaleAction();

    engine::Text* statNameText = nullptr;
    engine::Text* statValueText = nullptr;
    engine::Text* capacityText = nullptr;
    std::vector<UIItemSlot*> equipmentSlots;
    engine::Node* inventoryGrid = nullptr;
    // The box behind the grid, hanging from its top edge; grows with the rows.
    engine::Node* gridArea = nullptr;
    std::vector<UIItemSlot*> inventorySlots;
    engine::ToggleGroup* inventoryToggleGroup = nullptr;
    engine::Button* oneKeySaleButton = nullptr;
    float gridSlotSide = 112;
    // The distance between two slots in a row of eight; the grid's width is
    // that of eight slots.
    float gridSpacing = 124;

  private:
    void Create();
    void GrowGrid(int capacity);
    void LayOutGrid();

    bool _created = false;
    engine::EventGroup _eventGroup;
    std::weak_ptr<MapManager> _board;
};

}  // namespace tarnel
