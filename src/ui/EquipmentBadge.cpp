/*
 * Shows an item as a frame colour, an icon and two short texts, looking up its catalogue entry for
 * the first two. Each display part is optional, and SetItem sets each one present on every call,
 * so nothing of the previous item remains.
 */
#include "ui/EquipmentBadge.h"

#include "engine/core/Format.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/ItemManager.h"
#include "player/ItemUserData.h"

namespace tarnel {

namespace {
constexpr engine::Color kEmptyFrame = engine::Color::Rgb(90, 94, 120);

engine::Color RarityFrame(ItemRarity rarity) {
    engine::Color color = kEmptyFrame;
    engine::Color::FromHex(ItemManager::RarityColor(rarity).c_str(), color);
    return color;
}

}  // namespace

const ItemProductData* CatalogueEntryOf(const ItemUserData& item) {
    // Without an ItemManager the result is null, as for a missing item, so callers need one check.
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items ? items->GetItemProductData(item.item_id) : nullptr;
}

void EquipmentBadge::SetItem(const std::shared_ptr<ItemUserData>& item) {
    const ItemProductData* product = item ? CatalogueEntryOf(*item) : nullptr;
    if (frame) frame->GetNode()->SetColor(product ? RarityFrame(product->rarity) : kEmptyFrame);
    if (icon) {
        icon->sprite =
            product ? engine::SpriteCatalog::Get().Find(product->sprite) : engine::Sprite{};
        icon->GetNode()->SetActive(product != nullptr);
    }
    // A product implies an item, so `item` is not null where it is read here. Strengthen 3 shows
    // "+3", and 0 clears the text.
    const bool strengthened =
        product && static_cast<int>(product->item_type) < 12 && item->strengthen > 0;
    if (strengthenText)
        strengthenText->SetText(strengthened ? "+" + engine::ToText(item->strengthen) : "");
    // Depends on the item alone, so the level shows even without a catalogue entry: level 5 gives
    // "Lv 5", level 0 nothing.
    if (levelText)
        levelText->SetText(item && item->level > 0 ? "Lv " + engine::ToText(item->level) : "");
}

}  // namespace tarnel
