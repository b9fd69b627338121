/*
 * Runs the game data manager from load to save against real files in a temporary folder. The
 * fixture supplies what the manager asks of others: starting equipment, a user id and a place to
 * send tips. Loads and saves are tasks that must finish at once, while the writing itself may
 * still be under way, so tests call WaitForSaves before they look at the folder.
 */
#include "player/GameDataManager.h"

#include <gtest/gtest.h>

#include "SaveTestFolder.h"
#include "engine/core/DataFolder.h"

namespace tarnel {
namespace {

// Gives fixed results in place of a random draw: the id is 1000 plus the type's number, without
// attributes or skills.
class OnePieceEachType : public IStartingEquipmentSource {
  public:
    std::optional<int32_t> DrawCommonItemId(ItemType type) override {
        return 1000 + static_cast<int32_t>(type);
    }
    std::vector<EquipmentAttributeData> GenerateCommonAttributes(int32_t) override { return {}; }
    std::vector<int32_t> GenerateCommonSkills(int32_t) override { return {}; }
};

class GameDataManagerTest : public testing::SaveTestFolder {
  protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        // The old folder is remembered for TearDown, since the data folder is shared by the whole
        // process; it is switched before the manager is made.
        previousFolder = engine::DataFolder::Path();
        engine::DataFolder::Set(folder);
        manager = engine::ModuleRegistry::CreateModule<GameDataManager>();
        manager->SetStartingEquipmentSource(std::make_shared<OnePieceEachType>());
        manager->SetTellPlayer([this](std::string_view tip) { tips.emplace_back(tip); });
        // Completes without suspending, so a load that awaits the id can finish in one go. The id
        // is also the start of the save's file name.
        manager->SetUserIdSource([]() -> engine::Task<std::string> { co_return "u1"; });
    }
    void TearDown() override {
        // The modules go while the test's folder is still set and present.
        engine::ModuleRegistry::Reset();
        engine::DataFolder::Set(previousFolder);
        SaveTestFolder::TearDown();
    }
    void Run(engine::Task<void> task) {
        // This assertion leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(task.IsDone()) << "nothing here waits for a later frame";
        task.Forget();
    }
    std::filesystem::path SavePath() const { return folder / "u1_Tarnel.dat"; }

    std::filesystem::path previousFolder;
    GameDataManager* manager = nullptr;
    std::vector<std::string> tips;
};

// A load alone creates no file. Memory is set to 0 after 7 was saved, so reading 7 proves that the
// second load replaced the record from the save.
TEST_F(GameDataManagerTest, FirstLoadMakesANewPlayerThatTheFirstSaveWrites) {
    Run(manager->LoadGameUserData());
    ASSERT_TRUE(manager->gameUserData());
    EXPECT_EQ(manager->gameUserData()->coins, 100);
    EXPECT_EQ(manager->gameUserData()->drop_items.size(), 10u);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    manager->gameUserData()->coins = 7;
    Run(manager->SaveGameUserData(true));
    manager->gameUserData()->coins = 0;
    Run(manager->LoadGameUserData());
    EXPECT_EQ(manager->gameUserData()->coins, 7);
    EXPECT_TRUE(tips.empty());
}

// The deferred save leaves no file until a module update starts the write, and the write has to be
// waited for.
TEST_F(GameDataManagerTest, DeferredSaveIsWrittenByTheTick) {
    Run(manager->LoadGameUserData());
    Run(manager->SaveGameUserData(false));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    engine::ModuleRegistry::Update();
    manager->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(GameDataManagerTest, RestartRestoresFullHealthAndSaves) {
    Run(manager->LoadGameUserData());
    manager->gameUserData()->health = 12;
    Run(manager->UpdateMaxHealth());
    EXPECT_EQ(manager->gameUserData()->health, FullHealth);
    manager->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(GameDataManagerTest, AFailedSaveTellsThePlayerOnceAndPlayGoesOn) {
    Run(manager->LoadGameUserData());
    // A folder where the save's temporary file must go: no save can be written.
    std::filesystem::path blocker = SavePath();
    // The folder has something in it, so it cannot simply be replaced by a file or removed as an
    // empty one.
    blocker += ".new";
    std::filesystem::create_directories(blocker / "in-the-way");

    manager->gameUserData()->health = 12;
    Run(manager->UpdateMaxHealth());
    Run(manager->SaveGameUserData(true));
    // The writes run on the disk writer's thread; their failure is told once known.
    manager->WaitForSaves();
    EXPECT_EQ(manager->gameUserData()->health, FullHealth) << "the record stays in memory";
    // Two saves failed, yet there is one tip: repeated failures are not told again until a save
    // succeeds.
    EXPECT_EQ(tips, std::vector<std::string>{std::string(GameDataManager::SaveFailedTip)});
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    std::filesystem::remove_all(blocker);
    Run(manager->SaveGameUserData(true));
    manager->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    // Blocks the writes again after the successful save, which makes this a new failure and gives
    // the second tip.
    std::filesystem::create_directories(blocker / "in-the-way");
    Run(manager->SaveGameUserData(true));
    manager->WaitForSaves();
    EXPECT_EQ(tips.size(), 2u) << "a new failure after a success is told again";
}

// A new player cannot be made without starting equipment, so the load leaves no record at all, not
// a half-filled one, and the tip says that reading the save failed.
TEST_F(GameDataManagerTest, NoStartingEquipmentMeansNoRecordAndATip) {
    manager->SetStartingEquipmentSource(nullptr);
    Run(manager->LoadGameUserData());
    EXPECT_FALSE(manager->gameUserData());
    EXPECT_EQ(tips, std::vector<std::string>{"读取存档失败"});
}

}  // namespace
}  // namespace tarnel
