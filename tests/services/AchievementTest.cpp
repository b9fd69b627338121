#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "model/MonoSingleton.h"
#include "player/ItemId.h"
#include "services/AchievementManager.h"
#include "services/LocalAchievementService.h"

namespace tarnel {
namespace {

class Achievements : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tarnel-achievements-" + NewItemId());
        std::filesystem::create_directories(folder);
        previousFolder = engine::DataFolder::Path();
        engine::DataFolder::Set(folder);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Engine::ResetServices();
        ResetAllSingletons();
        engine::Log::SetSink(nullptr);
        engine::DataFolder::Set(previousFolder);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path File() const { return folder / LocalAchievementService::FileName; }

    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::vector<std::string> errors;
};

TEST_F(Achievements, LocalProgressIsKeptAcrossRuns) {
    {
        LocalAchievementService service(File());
        service.GrowSteps("millionaire", 15);
        service.GrowSteps("millionaire", 0);
        service.GrowSteps("millionaire", 2147483647);
        service.MakeSteps("adventure_expert_1", 8);
        service.MakeSteps("adventure_expert_1", 7);  // a death took a layer back
        service.Reach("first_bucket_gold");
        service.SaveChanges();
    }
    LocalAchievementService reopened(File());
    EXPECT_EQ(reopened.GetUserAchievementList(),
              (std::vector<AchievementProgress>{{"adventure_expert_1", 8, false},
                                                {"first_bucket_gold", 0, true},
                                                {"millionaire", int64_t{2147483647} + 15, false}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Achievements, TheFileIsWhatTheJsonLibraryWritesOfTheProgressWhateverTheIds) {
    LocalAchievementService service(File());
    for (const char* id :
         {"millionaire", "q\"uote", "back\\slash", "tab\tand\x01", "金币", "", " ~"})
        service.GrowSteps(id, 3);
    service.MakeSteps("adventure_expert_1", 9);
    service.GrowSteps("negative", -4);
    service.Reach("first_bucket_gold");
    service.SaveChanges();
    engine::DiskWriter::Get().Wait();
    nlohmann::json expected = nlohmann::json::object();
    for (const AchievementProgress& entry : service.GetUserAchievementList())
        expected[entry.displayID] = {{"steps", entry.steps}, {"reached", entry.reached}};
    std::string text;
    ASSERT_TRUE(engine::ReadFile(File(), text));
    EXPECT_EQ(text, expected.dump());
}

TEST_F(Achievements, ADamagedFileStartsEmptyAndIsReplacedByTheNextReport) {
    for (std::string damaged : {"{not json", "[1,2]", R"({"millionaire":{"steps":"many"}})"}) {
        SCOPED_TRACE(damaged);
        engine::DiskWriter::Get().Wait();  // the last round's save lands first
        ASSERT_TRUE(engine::WriteFileAtomically(File(), damaged));
        errors.clear();
        LocalAchievementService service(File());
        EXPECT_TRUE(service.GetUserAchievementList().empty());
        EXPECT_EQ(errors.size(), 1u);
        service.GrowSteps("millionaire", 4);
        service.SaveChanges();
    }
    EXPECT_EQ(LocalAchievementService(File()).GetUserAchievementList(),
              (std::vector<AchievementProgress>{{"millionaire", 4, false}}));
}

TEST_F(Achievements, TheManagerReportsToTheLocalServiceInTheDataFolder) {
    AchievementManager* manager = AchievementManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->GrowSteps("first_bucket_gold", 3);
    manager->GrowSteps("first_bucket_gold", 4);
    EXPECT_FALSE(std::filesystem::exists(File())) << "reports alone write nothing";
    manager->SaveProgress();
    EXPECT_EQ(LocalAchievementService(File()).GetUserAchievementList(),
              (std::vector<AchievementProgress>{{"first_bucket_gold", 7, false}}));
    EXPECT_EQ(manager->GetUserAchievementList().size(), 1u);
}

TEST_F(Achievements, AFailedWriteKeepsTheProgressForTheNextSave) {
    AchievementManager* manager = AchievementManager::Instance();
    std::filesystem::create_directories(File());  // a folder in the way: the write fails
    manager->GrowSteps("millionaire", 9);
    manager->SaveProgress();
    engine::DiskWriter::Get().Wait();
    EXPECT_EQ(errors.size(), 1u);
    std::filesystem::remove(File());
    manager->SaveProgress();
    EXPECT_EQ(LocalAchievementService(File()).GetUserAchievementList(),
              (std::vector<AchievementProgress>{{"millionaire", 9, false}}));
}

TEST_F(Achievements, WithoutAServiceEveryReportIsDropped) {
    AchievementManager* manager = AchievementManager::Instance();
    manager->achievementService = nullptr;
    manager->Reach("first_bucket_gold");
    manager->GrowSteps("millionaire", 5);
    manager->MakeSteps("adventure_expert_1", 2);
    manager->ShowAchievementPage();
    EXPECT_TRUE(manager->GetUserAchievementList().empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace tarnel
