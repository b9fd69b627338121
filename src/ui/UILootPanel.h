#pragma once
// What the two loot popups share: the offered pieces in a row of slots, the
// selected one shown against the piece worn in its slot, take-all behind a
// rewarded advertisement (refused with too little room), and the auto-sale
// setting applied to every piece taken. The prefab builds the panel
// inactive and wires it first, so its first activation is its creation.
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "model/UIEventDefine.h"
#include "ui/ItemDetails.h"
#include "ui/UIMonoWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tarnel {

class ItemProductData;
class ItemUserData;
class UIItemSlot;

class UILootPanel : public UIMonoWindow {
  public:
    // Take-all needs this many free places, whatever the offer holds.
    static constexpr int TakeAllRoom = 3;
    static constexpr const char* NoRoomTip = "背包空间不足";

    // Shows the offer, slot 0 selected.
    void ShowOffer(const UIEventDefine::ItemList& items);
    // The slots' callback: shows the piece when its slot turns on.
    void UpdateInfo(bool isOn, const std::shared_ptr<ItemUserData>& item);
    // Behind a watched advertisement, with room for TakeAllRoom more items.
    void OnAllChooseAction();
    // Runs once the advertisement was watched.
    virtual engine::Task<void> OnRewardAllAction() = 0;

    ItemDetailView current;
    ItemDetailView offered;
    std::vector<UIItemSlot*> itemSlots;
    std::vector<engine::Text*> itemTypeTexts;
    CompareArrows compare;
    UIEventDefine::ItemList itemList;
    std::shared_ptr<ItemUserData> currentUserData;
    const ItemProductData* currentProductData = nullptr;
    std::shared_ptr<ItemUserData> equipUserData;
    const ItemProductData* equipProductData = nullptr;

  protected:
    // "获得{0}", then the sale when auto-sale covers the piece's rarity.
    static engine::Task<void> AfterTaking(std::shared_ptr<ItemUserData> item);
    // True while a press is being carried out: a second press takes nothing.
    // A failed pickup clears it again, so the player can retry.
    bool _taking = false;
    struct TakingScope {
        explicit TakingScope(bool& flag) : _flag(flag) { _flag = true; }
        ~TakingScope() { _flag = false; }
        bool& _flag;
    };

  private:
    void ShowWornComparison();
};

}  // namespace tarnel
