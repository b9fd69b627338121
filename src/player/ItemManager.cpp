/*
 * Loads both product tables and the rarity rows in OnCreate, then serves id look-ups through the
 * indexes and copies of entries filtered by rarity or type. itemProductDatas ends up holding
 * equipment as well, while the filters read the equipment table alone. RarityColor stands apart:
 * it keeps its own rows and touches no member.
 */
#include "player/ItemManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "model/GameConfigDataManager.h"

namespace tarnel {

namespace {

template <typename Keep>
std::vector<ItemProductData> Filter(const std::vector<ItemProductData>& entries, Keep keep) {
    std::vector<ItemProductData> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out), keep);
    return out;
}

}  // namespace

void ItemManager::OnCreate(const std::any& createParam) {
    auto* config = GameConfigDataManager::Instance();
    // Leaves before the rarity rows are made too, so on a fresh module GetItemRarityDataByRarity
    // then throws.
    if (!config) return;  // the singleton wrote why
    itemProductDatas = config->GetGameData<ItemProductData>("product_items");
    equipmentProductDatas = config->GetGameData<ItemProductData>("product_equipments");
    // Equipment is copied behind the plain items, so GetItemProductData finds both kinds; this has
    // to follow both loads.
    itemProductDatas.insert(itemProductDatas.end(), equipmentProductDatas.begin(),
                            equipmentProductDatas.end());
    engine::Log::Info(engine::Format("equipmentProductDatas.Count:{0}",
                                     static_cast<int>(equipmentProductDatas.size())));
    rarityDataList = ItemRarityData::CreateRows();
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, so the check is then skipped.
    if (const bool* check = std::any_cast<bool>(&createParam); check && *check) CheckAssetsData();
}

void ItemManager::OnDestroy() {
    equipmentProductDatas.clear();
    rarityDataList.clear();
}

const ItemProductData* ItemManager::GetItemProductData(int32_t id) const {
    return _itemIndex.Find(itemProductDatas, id);
}

const ItemProductData* ItemManager::GetEquipmentProductData(int32_t id) const {
    return _equipmentIndex.Find(equipmentProductDatas, id);
}

std::vector<ItemProductData> ItemManager::GetProductDataByRarity(ItemRarity rarity) const {
    return Filter(equipmentProductDatas,
                  [rarity](const ItemProductData& e) { return e.rarity == rarity; });
}

std::vector<ItemProductData> ItemManager::GetProductDataByItemType(ItemType type) const {
    return Filter(equipmentProductDatas,
                  [type](const ItemProductData& e) { return e.item_type == type; });
}

// The reference points into rarityDataList and dangles once OnDestroy clears it.
const ItemRarityData& ItemManager::GetItemRarityDataByRarity(ItemRarity rarity) const {
    for (const auto& row : rarityDataList)
        if (row.rarity == rarity) return row;
    throw std::runtime_error("No rarity row for " + EnumName(rarity));
}

void ItemManager::CheckAssetsData() const {
    for (const auto& entry : itemProductDatas)
        if (!engine::SpriteCatalog::Get().Has(entry.sprite))
            engine::Log::Error("not found resource:" + entry.sprite);
}

const std::string& ItemManager::RarityColor(ItemRarity rarity) {
    // Built on the first call and kept until the program ends, so returned references outlive the
    // module.
    static const std::vector<ItemRarityData> rows = ItemRarityData::CreateRows();
    // CreateRows puts Common first, so a rarity without a row gets "#D7D7D7".
    static const std::string fallback = rows.front().color;
    for (const auto& row : rows)
        if (row.rarity == rarity) return row.color;
    return fallback;
}

}  // namespace tarnel
