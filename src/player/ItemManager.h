#pragma once
// The item catalogue ("product_items" then "product_equipments") and the six
// rarity rows. Ids are unique over both tables: a lookup that finds two
// entries throws, one that finds none gives null. Look-ups go through an
// index of each table, which follows edits of the public vectors.
#include <string>
#include <vector>

#include "engine/services/ModuleRegistry.h"
#include "player/ItemProductData.h"
#include "player/ItemRarityData.h"
#include "player/ProductIndex.h"

namespace tarnel {

class ItemManager : public engine::IModule {
  public:
    std::vector<ItemProductData> itemProductDatas;
    std::vector<ItemProductData> equipmentProductDatas;
    std::vector<ItemRarityData> rarityDataList;

    // `createParam` may hold a bool: true checks every icon location (development builds).
    void OnCreate(const std::any& createParam) override;
    void OnDestroy() override;

    const ItemProductData* GetItemProductData(int32_t id) const;
    const ItemProductData* GetEquipmentProductData(int32_t id) const;
    std::vector<ItemProductData> GetProductDataByRarity(ItemRarity rarity) const;
    std::vector<ItemProductData> GetProductDataByItemType(ItemType type) const;
    // Throws when the rarity has no row (every ItemRarity has one).
    const ItemRarityData& GetItemRarityDataByRarity(ItemRarity rarity) const;
    // Logs "not found resource:" for every entry whose icon is not in the sprite catalogue.
    void CheckAssetsData() const;

    // "#RRGGBB" of the rarity's row; needs no live module.
    static const std::string& RarityColor(ItemRarity rarity);

  private:
    // Built on first look-up: the vectors above are filled after construction.
    mutable ProductIndex _itemIndex;
    mutable ProductIndex _equipmentIndex;
};

}  // namespace tarnel
