#pragma once
// The item icon shared by the inventory, the item window, the loot panels
// and the strengthen panel: the picture, the strengthen level (top), the
// item level (bottom), the stack count, a padlock on locked items, and the
// rarity as colour and frame mark (ui/RarityStyle.h). A slot that stands for
// capacity not yet bought shows its lock; an empty one its type's outline.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/PoolEntityBehaviour.h"
#include "engine/core/Task.h"
#include "engine/services/AssetHandle.h"
#include "model/Enums.h"

namespace engine {
class Image;
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace tarnel {

class ItemProductData;
class ItemUserData;

class UIItemSlot : public PoolEntityBehaviour {
  public:
    using ToggleAction = std::function<void(bool, const std::shared_ptr<ItemUserData>&)>;

    // Listens to `toggle`; the builder calls it once the fields are set.
    void Wire();
    void OnDestroy() override;

    // Null shows the slot empty.
    void SetItemData(std::shared_ptr<ItemUserData> item);
    // The same, with the item's catalogue entry already looked up (null for none).
    void SetItemData(std::shared_ptr<ItemUserData> item, const ItemProductData* product);
    void UpdateState();
    // The padlock mark follows the item's lock.
    void UpdateLock();
    void SetRarityColor(std::optional<ItemRarity> rarity);
    // Loads the picture at `spriteLoc` into `image` in a later frame; a
    // failed load keeps the picture it had.
    engine::Task<void> SetSprite(engine::Image* image, std::string spriteLoc);

    bool isLocked = false;
    engine::Node* lockObject = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Node* itemObj = nullptr;
    engine::Image* itemIcon = nullptr;
    engine::Text* itemTopText = nullptr;
    engine::Text* buttomTopText = nullptr;
    engine::Text* amountText = nullptr;
    engine::Node* itemTypeIcon = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Image* frameImage = nullptr;
    // One per corner, clockwise from the top left, and the Mythic gem.
    std::vector<engine::Node*> rarityNotches;
    engine::Node* rarityGem = nullptr;
    engine::Node* itemLockImage = nullptr;
    // The longer side of the loaded picture.
    float iconSize = 130;

    std::shared_ptr<ItemUserData> itemUserData;
    const ItemProductData* itemProductData = nullptr;
    ToggleAction OnToggleValueChangedAction;

  private:
    // What the slot shows already: pages refresh every slot when one piece
    // changes, and most slots keep their picture and colours.
    std::optional<std::string> _iconLoc;
    bool _rarityShown = false;
    std::optional<ItemRarity> _shownRarity;
    engine::AssetHandle _iconLoad;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace tarnel
