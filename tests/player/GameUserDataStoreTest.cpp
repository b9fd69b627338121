/*
 * Checks the store that keeps the player's record in memory and exchanges it with the save file. A
 * load takes the save, its backup or a new player from the given maker, in that order, and reports
 * trouble through a tip callback. Saves either write the record or just mark it for the periodic
 * save. The tests read the disk through a separate SaveFile, to tell what was written from what is
 * merely in memory.
 */
#include "player/GameUserDataStore.h"

#include <functional>

#include <gtest/gtest.h>

#include "SaveRecords.h"
#include "SaveTestFolder.h"
#include "player/SaveFormat.h"

namespace tarnel {
namespace {

constexpr std::string_view User = "player1";

class GameUserDataStoreTest : public testing::SaveTestFolder {
  protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        store.emplace(SaveFile(folder));
    }
    // The maker is used when no save gives a record; it returns an optional, so a test can make it
    // fail as well.
    void Load(GameUserDataStore::Maker maker = [] { return testing::FixedNewPlayer(); }) {
        store->LoadGameUserData(User, maker,
                                [this](std::string_view tip) { tips.emplace_back(tip); });
    }
    // Reads through a SaveFile of its own, so the store's memory plays no part; gives nothing if
    // no record could be loaded.
    std::optional<int32_t> CoinsOnDisk() const {
        LoadedSave loaded = SaveFile(folder).Load(User);
        if (!loaded.record) return std::nullopt;
        return loaded.record->coins;
    }

    std::optional<GameUserDataStore> store;
    std::vector<std::string> tips;
};

TEST_F(GameUserDataStoreTest, FirstStartMakesANewPlayerAndWritesNothing) {
    Load();
    ASSERT_TRUE(store->gameUserData());
    EXPECT_TRUE(testing::SameRecord(*store->gameUserData(), testing::FixedNewPlayer()));
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(CoinsOnDisk(), std::nullopt);
}

// No save and a maker that returns nothing leave the store empty, and the player is told.
TEST_F(GameUserDataStoreTest, LoadThatYieldsNoRecordTellsThePlayer) {
    Load([] { return std::optional<GameUserData>(); });
    EXPECT_FALSE(store->gameUserData());
    EXPECT_EQ(tips, std::vector<std::string>{std::string(GameUserDataStore::LoadFailedTip)});
}

TEST_F(GameUserDataStoreTest, DamagedSaveTellsThePlayerWhichCopyWasUsed) {
    SaveFile file(folder);
    // The second write turns the first into the backup, so the main file holds 5 coins, then 6,
    // with 5 left in the backup. With the main file broken, the load gives 5; with both broken, a
    // new player with 100.
    for (int coins : {5, 6}) {
        GameUserData d = testing::FixedNewPlayer();
        d.coins = coins;
        ASSERT_TRUE(file.WriteToSaveFile(SerializeGameUserData(d), User));
    }
    WriteBytes(file.GetUserSaveFilePath(User), "broken save file");
    Load();
    EXPECT_EQ(store->gameUserData()->coins, 5);
    EXPECT_EQ(tips.back(), GameUserDataStore::BackupRestoredTip);

    WriteBytes(file.GetBackupFilePath(User), "broken too");
    // A new store has no record in memory that could hide what the files hold.
    store.emplace(SaveFile(folder));
    Load();
    EXPECT_EQ(store->gameUserData()->coins, 100);
    EXPECT_EQ(tips.back(), GameUserDataStore::DamagedNewPlayerTip);
}

// A deferred save reports success although nothing is on disk yet; its result says only that there
// was a record to mark.
TEST_F(GameUserDataStoreTest, ImmediateSaveWritesAndDeferredSaveOnlyMarks) {
    Load();
    store->gameUserData()->coins = 42;
    EXPECT_TRUE(store->SaveGameUserData(false, User));
    EXPECT_TRUE(store->isDataDirty());
    EXPECT_EQ(CoinsOnDisk(), std::nullopt);

    EXPECT_TRUE(store->SaveGameUserData(true, User));
    EXPECT_EQ(CoinsOnDisk(), 42);
    EXPECT_TRUE(store->isDataDirty()) << "the mark is never cleared";
}

// Ticks count from the first call, not from the mark: marked at tick 5, the save is due at 900,
// not 905. As the mark stays, it is due again at 1800.
TEST_F(GameUserDataStoreTest, PeriodicSaveIsDueEveryNineHundredthTickOnceMarked) {
    Load();
    std::vector<int> dueAt;
    for (int tick = 0; tick <= 2 * GameUserDataStore::PeriodicSaveTicks; ++tick) {
        if (tick == 5) store->SaveGameUserData(false, User);
        if (store->OnUpdateData()) dueAt.push_back(tick);
    }
    EXPECT_EQ(dueAt, (std::vector<int>{900, 1800}));
}

// A load while the record's write is still queued gives what reading that
// write gives, whether the record in memory is kept or read again.
TEST_F(GameUserDataStoreTest, ALoadBehindAQueuedSaveGivesTheSavedRecordWithItemsOfItsOwn) {
    struct Case {
        const char* what;
        std::function<void(GameUserData&)> afterSave;
    };
    const Case cases[] = {
        {"unchanged since the save", [](GameUserData&) {}},
        {"changed after the save", [](GameUserData& d) { d.coins = 7; }},
        {"an item changed after the save", [](GameUserData& d) { d.drop_items[0]->level = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.emplace(SaveFile(folder));
        Load();
        GameUserData& record = *store->gameUserData();
        record.coins = 42;
        GameUserData saved = record;
        // Copying the record copies pointers to the same items. Each item is cloned here, or the
        // third case would change the expected level to 9 along with the record's.
        saved.drop_items = {};
        for (const auto& item : record.drop_items)
            saved.drop_items.push_back(std::make_shared<ItemUserData>(*item));
        // Keeps the old item alive, so a new one cannot get the same address and the pointer
        // comparison below means something.
        const std::shared_ptr<ItemUserData> heldByAPanel = record.drop_items[0];
        {
            // Holds the write back until the end of this block, so the load happens while the save
            // is still queued.
            testing::HeldWriter held;
            ASSERT_TRUE(store->SaveGameUserData(true, User));
            c.afterSave(record);
            // Must undo what was changed after the save: coins go from 7 back to 42.
            Load();
        }
        // The write was released at the end of the block; the disk is read only once it is done.
        engine::DiskWriter::Get().Wait();
        EXPECT_TRUE(testing::SameRecord(*store->gameUserData(), saved));
        EXPECT_NE(store->gameUserData()->drop_items[0], heldByAPanel)
            << "an entry held from before the load is no longer the record's";
        EXPECT_EQ(CoinsOnDisk(), 42);
    }
}

// Without a record the save is refused, so no empty save can reach the disk.
TEST_F(GameUserDataStoreTest, NothingToSaveBeforeALoad) {
    EXPECT_FALSE(store->SaveGameUserData(true, User));
    EXPECT_EQ(CoinsOnDisk(), std::nullopt);
}

}  // namespace
}  // namespace tarnel
