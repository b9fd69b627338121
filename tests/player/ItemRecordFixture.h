#pragma once
// A running record module over a small catalogue: one Common piece of every
// equipment type, one Head piece of every other rarity, a stackable potion
// and a scroll. The record is a new player's, loaded from an empty folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigTables.h"
#include "SaveTestFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Random.h"
#include "player/GameDataManager.h"

namespace tarnel::testing {

inline constexpr int32_t PotionId = 4000;
inline constexpr int32_t ScrollId = 4001;
inline constexpr int32_t PotionHealPercent = 30;
inline constexpr int32_t ScrollSaleCoins = 7;

// The Common piece of `type`, and the Head piece of a rarer `rarity`.
inline int32_t CommonPieceId(ItemType type) {
    return 1000 + static_cast<int32_t>(type);
}
inline int32_t HeadPieceId(ItemRarity rarity) {
    return rarity == ItemRarity::Common ? CommonPieceId(ItemType::Head)
                                        : 2000 + static_cast<int32_t>(rarity);
}

inline std::string EquipmentTable() {
    std::vector<std::string> rows;
    for (int32_t t = 0; t < static_cast<int32_t>(ItemType::EquipmentSlotCount); ++t)
        rows.push_back("{\"id\":" + std::to_string(CommonPieceId(static_cast<ItemType>(t))) +
                       ",\"item_type\":\"" + EnumName(static_cast<ItemType>(t)) +
                       "\",\"probability\":10}");
    for (int32_t r = 1; r <= static_cast<int32_t>(ItemRarity::Mythic); ++r)
        rows.push_back("{\"id\":" + std::to_string(HeadPieceId(static_cast<ItemRarity>(r))) +
                       ",\"item_type\":\"Head\",\"probability\":10,\"rarity\":\"" +
                       EnumName(static_cast<ItemRarity>(r)) + "\"}");
    return Table(rows);
}

inline std::string ItemTable() {
    return Table(
        {"{\"id\":4000,\"item_type\":\"Potion\",\"countable\":true,\"effect\":\"Heal\",\"value\":"
         "30}",
         "{\"id\":4001,\"item_type\":\"Scroll\",\"effect\":\"Shop\",\"sale_coin\":7}"});
}

class ItemRecordTest : public SaveTestFolder {
  protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        previousFolder = engine::DataFolder::Path();
        engine::DataFolder::Set(folder);
        UseTables({{"product_items", ItemTable()}, {"product_equipments", EquipmentTable()}});
        engine::Random::Global().Reseed(11);
        manager = engine::ModuleRegistry::CreateModule<GameDataManager>();
        manager->SetUserIdSource([]() -> engine::Task<std::string> { co_return "u1"; });
        Done(manager->LoadGameUserData());
        ASSERT_TRUE(manager->gameUserData());
        data = &*manager->gameUserData();
    }
    void TearDown() override {
        engine::ModuleRegistry::Reset();
        engine::DataFolder::Set(previousFolder);
        SaveTestFolder::TearDown();
    }

    // The result of a task that finished at once; an error it ended with is rethrown.
    template <typename T>
    T Done(engine::Task<T> task) {
        EXPECT_TRUE(task.IsDone()) << "nothing here waits for a later frame";
        return task.await_resume();
    }

    // A piece of `itemId` put straight into the inventory (not equipped).
    std::shared_ptr<ItemUserData> Own(int32_t itemId, int32_t level = 1, int32_t strengthen = 0) {
        auto item = manager->CreateNewItem(itemId);
        item->level = level;
        item->strengthen = strengthen;
        data->inventory_items.push_back(item);
        return item;
    }
    // Written to disk: an immediate save has happened (a new player is only
    // written by the first save).
    bool SavedNow() const {
        engine::DiskWriter::Get().Wait();
        return std::filesystem::exists(folder / "u1_Tarnel.dat");
    }

    std::filesystem::path previousFolder;
    GameDataManager* manager = nullptr;
    GameUserData* data = nullptr;
};

}  // namespace tarnel::testing
