// Strengthening: one level more for coins, with a chance that falls as the
// level rises; every attribute but attack speed grows on success.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {

constexpr double AttributeGrowth = 1.08;

// Price of the next level: factor × (L + L × S) + base, per rarity.
struct StrengthenPrice {
    int32_t factor;
    int32_t base;
};
constexpr StrengthenPrice StrengthenPrices[] = {{1, 3},  {2, 6},   {3, 12},
                                                {5, 30}, {11, 66}, {25, 150}};

}  // namespace

int32_t GameDataManager::GetItemStrengthenCoins(const ItemUserData& item) const {
    const StrengthenPrice& price = StrengthenPrices[static_cast<size_t>(ProductOf(item).rarity)];
    return price.factor * (item.level + item.level * item.strengthen) + price.base;
}

int32_t GameDataManager::GetItemStrengthenSuccessPercent(const ItemUserData& item) {
    return std::clamp(110 - 10 * item.strengthen, 10, 100);
}

double GameDataManager::GetStengthAttributeAmount(double value) {
    return std::max(value + 1, engine::RoundHalfEven(value * AttributeGrowth));
}

engine::Task<std::optional<std::string>> GameDataManager::StrengthenItem(std::string uid) {
    std::shared_ptr<ItemUserData> item = GetItemUserData(uid);
    if (!item) co_return "未知物品";
    if (item->strengthen >= _store->gameUserData()->level) co_return "强化等级不能超过人物等级";
    if (std::optional<std::string> refused =
            co_await ReduceCoins(GetItemStrengthenCoins(*item), false))
        co_return refused;
    if (engine::Random::Global().Range(0, 100) >= GetItemStrengthenSuccessPercent(*item)) {
        // The coins stay spent.
        co_await SaveGameUserData(true);
        co_return "强化失败";
    }
    item->strengthen += 1;
    if (item->attributes)
        for (EquipmentAttributeData& attribute : *item->attributes)
            if (attribute.type != StatType::AttackSpeed)
                attribute.value = GetStengthAttributeAmount(attribute.value);
    co_await SaveGameUserData(true);
    co_return std::nullopt;
}

}  // namespace tarnel
