#pragma once
// Records with fixed ids and times, shared by the save tests and the golden files.
#include <gtest/gtest.h>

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

}  // namespace tarnel::testing
