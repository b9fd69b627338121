#include "player/RecordReadBack.h"

#include <cmath>
#include <limits>

#include "player/SaveFormat.h"

namespace tarnel {

namespace {

template <typename T>
bool Within(T value, T low, T high) {
    return value >= low && value <= high;
}

// Non-finite values are written as 0, -0 reads back as 0, and subnormal ones
// send the whole text to the slower reader.
bool ExactDouble(double value) {
    return (value == 0 && !std::signbit(value)) || std::isnormal(value);
}

// Times outside the years 1 to 9999 are written in a form the reader refuses.
bool ExactTime(const engine::DateTime& time) {
    return time >= engine::DateTime() && time.Year() <= 9999;
}

bool ExactTime(const std::optional<engine::DateTime>& time) {
    return !time || ExactTime(*time);
}

// Named values, read back by name.
template <typename E>
bool Named(E value) {
    return Within(static_cast<int32_t>(value), 0, static_cast<int32_t>(E::Max) - 1);
}

bool ExactAttributes(const std::optional<std::vector<EquipmentAttributeData>>& list) {
    if (!list) return true;
    for (const EquipmentAttributeData& a : *list)
        if (!ExactDouble(a.value) || !Named(a.type) || !Named(a.grade)) return false;
    return true;
}

// A null entry is dropped by the reader.
bool ExactItem(const std::shared_ptr<ItemUserData>& item) {
    return item && Within(item->count, 0, std::numeric_limits<int32_t>::max()) &&
           Within(item->level, 0, MaxRecordLevel) && Within(item->strengthen, 0, MaxRecordLevel) &&
           ExactAttributes(item->attributes) && ExactAttributes(item->strength_attributes);
}

// The ranges ClampToValidRanges keeps.
bool InRanges(const GameUserData& d) {
    constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
    constexpr auto Mythic = static_cast<int32_t>(ItemRarity::Mythic);
    return Within(d.level, 0, MaxRecordLevel) && Within(d.enemy_level, 0, MaxRecordLevel) &&
           Within(d.exp, int64_t{0}, MaxRecordExp) && Within(d.coins, 0, IntMax) &&
           Within(d.diamonds, 0, IntMax) && Within(d.energy, 0, MaxRecordEnergy) &&
           Within(d.inventory_size, 0, MaxRecordInventorySize) &&
           Within(d.bank_level, 0, MaxRecordBankLevel) &&
           Within(d.lucky_level, 0, MaxRecordLevel) && Within(d.auto_sell, -1, Mythic) &&
           Within(d.one_key_sell, -1, Mythic);
}

}  // namespace

bool ReadsBackUnchanged(const GameUserData& d) {
    if (!InRanges(d) || !ExactDouble(d.health)) return false;
    for (double bonus : d.add_attrbutes)
        if (!ExactDouble(bonus)) return false;
    if (!ExactTime(d.bank_time) || !ExactTime(d.restart_time) ||
        !ExactTime(d.premium_treasure_time) || !ExactTime(d.lastEnergyRecoveryTime))
        return false;
    for (const ItemUserDataList* list : {&d.drop_items, &d.inventory_items})
        for (const auto& item : *list)
            if (!ExactItem(item)) return false;
    return true;
}

}  // namespace tarnel
