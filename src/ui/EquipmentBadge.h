#pragma once
// A piece of equipment as a small framed picture: the frame and its glow in
// the rarity's colour, the strengthening level ("+3") at the top and the
// item level ("Lv 5") at the bottom.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tarnel {

class ItemProductData;
class ItemUserData;

// The catalogue entry of an owned item; null without a live catalogue or for
// an id it does not know.
const ItemProductData* CatalogueEntryOf(const ItemUserData& item);

class EquipmentBadge : public engine::Component {
  public:
    // None shows an empty frame.
    void SetItem(const std::shared_ptr<ItemUserData>& item);

    engine::Image* frame = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* strengthenText = nullptr;
    engine::Text* levelText = nullptr;
};

}  // namespace tarnel
