#pragma once
// Records with fixed ids and times, shared by the save tests and the golden files.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "player/GameUserData.h"
#include "player/SaveFormat.h"

namespace tarnel::testing {

inline std::shared_ptr<ItemUserData> StartingPiece(const std::string& uid, int32_t itemId) {
    auto piece = std::make_shared<ItemUserData>();
    ItemUserData& item = *piece;
    item.uid = uid;
    item.item_id = itemId;
    item.count = 1;
    item.level = 1;
    item.attributes = std::vector<EquipmentAttributeData>{
        {StatType::Hp, 108, AttributeGrade::A},
        {StatType::Attack, 9, AttributeGrade::C},
        {StatType::Defense, 5, AttributeGrade::B},
        {StatType::AttackSpeed, 11, AttributeGrade::S},
    };
    return piece;
}

// The shape of a new player, as CreateNewGameUserData leaves it.
inline GameUserData FixedNewPlayer() {
    GameUserData d;
    d.level = 1;
    d.coins = 100;
    d.energy = 240;
    d.lucky_level = 1;
    d.enemy_level = 1;
    d.inventory_size = 40;
    d.health = FullHealth;
    d.drop_items = {StartingPiece("a1_-AAAAAAAAAAAAAAAAA", 1001),
                    StartingPiece("a2_-BBBBBBBBBBBBBBBBB", 1102)};
    d.drop_items[1]->skill_ids = {7};
    d.bank_time = engine::DateTime::FromCivil(2024, 3, 5, 14, 7, 9);
    d.premium_treasure_time = engine::DateTime::FromCivil(2024, 3, 5, 13, 59, 9);
    d.auto_sell = -1;
    d.one_key_sell = -1;
    d.sound_toggle = true;
    return d;
}

// Records hold their items by pointer; two records are the same when they
// save to the same text.
inline ::testing::AssertionResult SameRecord(const GameUserData& a, const GameUserData& b) {
    std::string textA = SerializeGameUserData(a), textB = SerializeGameUserData(b);
    if (textA == textB) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << textA << "\n  differs from\n" << textB;
}

// One random change to the record: an item's field changed in place (the
// writer must not hand back the text it kept for it), an item added, dropped,
// moved or given the values of another, or every item replaced by an equal copy.
inline void ChangeItemsAtRandom(GameUserData& d, std::mt19937& random) {
    const auto pick = [&](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    ItemUserDataList& list = pick(2) ? d.inventory_items : d.drop_items;
    if (list.empty() || pick(8) == 0) {
        list.push_back(StartingPiece("p" + std::to_string(pick(1000)), 1001));
        return;
    }
    const size_t at = pick(list.size());
    if (!list[at]) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    ItemUserData& item = *list[at];
    constexpr double values[] = {0.0, -0.0, 1.5, 108, NAN, INFINITY};
    switch (pick(14)) {
        case 0:
            ++item.count;
            break;
        case 1:
            item.level = static_cast<int32_t>(pick(3));
            break;
        case 2:
            item.uid.back() = static_cast<char>('a' + pick(3));
            break;
        case 3:
            item.group = pick(2) ? "" : "g" + std::to_string(pick(2));
            break;
        case 4:
            item.isLock = !item.isLock;
            break;
        case 5:
            item.skill_ids.push_back(static_cast<int32_t>(pick(3)));
            break;
        case 6:
            if (item.attributes && !item.attributes->empty())
                (*item.attributes)[pick(item.attributes->size())].value = values[pick(6)];
            break;
        case 7:
            if (item.attributes && !item.attributes->empty())
                (*item.attributes)[0].grade = static_cast<AttributeGrade>(pick(3));
            break;
        case 8:
            if (item.strength_attributes)
                item.strength_attributes.reset();
            else
                item.strength_attributes.emplace(pick(2), EquipmentAttributeData{});
            break;
        case 9:
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 10:
            std::swap(list[at], list[pick(list.size())]);
            break;
        case 11:
            list.push_back(std::make_shared<ItemUserData>(item));
            break;
        case 12:
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
            break;
        case 13:
            for (ItemUserDataList* each : {&d.drop_items, &d.inventory_items})
                for (auto& entry : *each)
                    if (entry) entry = std::make_shared<ItemUserData>(*entry);
            break;
    }
}

}  // namespace tarnel::testing
