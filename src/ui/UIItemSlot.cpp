/*
 * Fills an item icon from an item record and skips the work for a picture or rarity that is
 * already set. SetItemData stores the item, writes the texts and marks and starts loading the
 * picture; UpdateState then chooses between lock, item and type outline. The picture arrives
 * later, in a coroutine that first checks whether the slot still exists.
 */
#include "ui/UIItemSlot.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/AssetService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/LocalizationUtils.h"
#include "player/ItemProductData.h"
#include "player/ItemUserData.h"
#include "ui/RarityStyle.h"

namespace tarnel {

namespace {
void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}
}  // namespace

// The listener reads the action and the item at the time of the toggle, so both can be replaced
// later without wiring again. A second call would report each change twice.
void UIItemSlot::Wire() {
    if (toggle)
        toggle->onValueChanged.AddListener([this](bool isOn) {
            if (OnToggleValueChangedAction) OnToggleValueChangedAction(isOn, itemUserData);
        });
}

void UIItemSlot::OnDestroy() {
    _iconLoad.Release();
}

void UIItemSlot::SetItemData(std::shared_ptr<ItemUserData> item) {
    // Looked up before the move below, which leaves item empty.
    const ItemProductData* product = item ? item->itemProductData() : nullptr;
    SetItemData(std::move(item), product);
}

void UIItemSlot::SetItemData(std::shared_ptr<ItemUserData> item, const ItemProductData* product) {
    itemUserData = std::move(item);
    itemProductData = itemUserData ? product : nullptr;
    if (itemUserData && itemProductData) {
        const ItemUserData& owned = *itemUserData;
        const ItemProductData& product = *itemProductData;
        SetText(amountText, product.countable ? engine::ToText(owned.count) : "");
        UpdateLock();
        // The same picture is loading or shown, or failed as it would again.
        if (product.sprite != _iconLoc) {
            // Noted before the load ends, so a refresh in the meantime does not start the same
            // load again.
            _iconLoc = product.sprite;
            SetSprite(itemIcon, product.sprite).Forget();
        }
        SetRarityColor(product.rarity);
        SetText(buttomTopText,
                owned.level > 0
                    ? LocalizationUtils::GetTranslation("Lv {0}", owned.level).value_or("")
                    : "");
        SetText(itemTopText, IsEquipment(product.item_type) && owned.strengthen > 0
                                 ? "+" + engine::ToText(owned.strengthen)
                                 : "");
    } else {
        // An id the catalogue does not know shows as an empty slot.
        itemUserData.reset();
        // The item and its product are both null from here on. The noted picture is kept, so
        // putting the same item back needs no new load.
        SetText(amountText, "");
        SetRarityColor(std::nullopt);
        SetShown(itemLockImage, false);
    }
    UpdateState();
}

// The lock outranks the type outline, and a slot can be toggled only when it is unlocked and holds
// an item. Code that changes isLocked must call this for it to show.
void UIItemSlot::UpdateState() {
    SetShown(lockObject, isLocked);
    SetShown(itemObj, itemUserData != nullptr);
    SetShown(itemTypeIcon, !isLocked && !itemUserData);
    if (toggle) toggle->interactable = !isLocked && itemUserData;
}

void UIItemSlot::UpdateLock() {
    SetShown(itemLockImage, itemUserData && itemUserData->isLock);
}

// Null is a real value here, "no rarity", and also what a new slot starts with. Without
// _rarityShown the first call with null would be skipped and the slot would never get its empty
// style.
void UIItemSlot::SetRarityColor(std::optional<ItemRarity> rarity) {
    if (_rarityShown && _shownRarity == rarity) return;
    _rarityShown = true;
    _shownRarity = rarity;
    const RarityStyle& style = GetRarityStyle(rarity);
    if (bgImage) bgImage->GetNode()->SetColor(style.background);
    if (frameImage) frameImage->GetNode()->SetColor(style.frame);
    for (size_t i = 0; i < rarityNotches.size(); ++i) {
        // With two notches in the style, indices 0 and 1 are shown and the rest hidden.
        rarityNotches[i]->SetActive(static_cast<int>(i) < style.notches);
        rarityNotches[i]->SetColor(style.frame);
    }
    SetShown(rarityGem, style.gem);
}

engine::Task<void> UIItemSlot::SetSprite(engine::Image* image, std::string spriteLoc) {
    if (!image) co_return;
    // Expires together with the slot. It is tested after the wait, before image or iconSize is
    // touched.
    std::weak_ptr<int> alive = _alive;
    _iconLoad.Release();
    engine::AssetHandle load = engine::AssetService::Get().LoadAssetAsync(spriteLoc);
    // Kept in the member so that the next SetSprite or OnDestroy can release a load still on its
    // way.
    _iconLoad = load;
    co_await load;
    if (alive.expired() || !load.IsValid()) co_return;
    engine::Sprite sprite = load.GetSprite();
    load.Release();
    if (!sprite.def) co_return;
    image->sprite = sprite;
    const engine::Vec2 size = sprite.Size();
    // Scales the longer side to iconSize and keeps the proportions: 200 by 100 with iconSize 130
    // becomes 130 by 65. A picture without size is skipped, which avoids dividing by zero.
    const float longer = std::max(size.x, size.y);
    if (longer > 0)
        image->GetNode()->SetSize({size.x / longer * iconSize, size.y / longer * iconSize});
}

}  // namespace tarnel
