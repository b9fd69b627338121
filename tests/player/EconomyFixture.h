#pragma once
// A record module holding a known record, with a hero whose Golden stat the
// test sets, a game clock the test moves, and every achievement report kept.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestFolder.h"
#include "combat/Pawn.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "model/MonoSingleton.h"
#include "player/GameDataManager.h"
#include "services/AchievementManager.h"

namespace tarnel::testing {

// Time stands still unless a test assigns now, so results don't depend on how long a test takes.
class ManualGameTime : public IGameTime {
  public:
    bool isNetworkTime() const override { return network; }
    engine::DateTime initDataTime() const override { return start; }
    engine::DateTime GetCurrentTime() const override { return now; }

    bool network = true;
    engine::DateTime start = engine::DateTime::FromCivil(2024, 5, 1, 12);
    // Copies start, which must therefore stay declared above it: members are initialised in
    // declaration order.
    engine::DateTime now = start;
};

// Each report as "Grow id step", "Make id step" or "Reach id".
class RecordingAchievements : public IAchievementService {
  public:
    void Reach(const std::string& id) override { reports.push_back("Reach " + id); }
    void GrowSteps(const std::string& id, int32_t step) override {
        reports.push_back("Grow " + id + " " + std::to_string(step));
    }
    void MakeSteps(const std::string& id, int32_t step) override {
        reports.push_back("Make " + id + " " + std::to_string(step));
    }
    void ShowAchievementPage() override {}
    std::vector<AchievementProgress> GetUserAchievementList() override { return {}; }

    std::vector<std::string> reports;
};

class EconomyFixture : public SaveTestFolder {
  protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        previousFolder = engine::DataFolder::Path();
        engine::DataFolder::Set(folder);
        // The sink captures this, so TearDown has to remove it before the fixture is gone.
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        AchievementManager::Instance()->achievementService = achievements;
        SetGolden(100);
        MakeManager();
    }
    // A fresh module, whose tick count starts again, holding a new record.
    void MakeManager() {
        engine::ModuleRegistry::DestroyModule<GameDataManager>();
        manager = engine::ModuleRegistry::CreateModule<GameDataManager>();
        manager->SetUserIdSource([]() -> engine::Task<std::string> { co_return "u1"; });
        // Hands out the address of the fixture's hero, so a later SetGolden reaches the module
        // without building it again.
        manager->SetHeroSource([this] { return &hero; });
        manager->SetGameTime(time);

        GameUserData record;
        record.level = 1;
        record.lucky_level = 1;
        record.enemy_level = 1;
        record.bank_time = time->start;
        manager->gameUserData() = record;
    }
    void TearDown() override {
        // Services and singletons go first, while the log sink and the test's data folder are
        // still in place. The base class comes last, mirroring SetUp.
        engine::Engine::ResetServices();
        ResetAllSingletons();
        engine::Log::SetSink(nullptr);
        engine::DataFolder::Set(previousFolder);
        SaveTestFolder::TearDown();
    }

    // Builds a new component on each call, so no earlier value is left behind. The value is a
    // percentage: 100 leaves coin amounts as they are.
    void SetGolden(double golden) {
        hero.combatComponent = std::make_unique<CombatComponent>(&hero);
        hero.combatComponent->stats.InitStateBaseValue(StatType::Golden, golden);
    }
    // Every operation here completes within the call.
    template <typename T>
    T Run(engine::Task<T> task) {
        // The result is taken straight away without waiting, so the task must already have
        // finished.
        EXPECT_TRUE(task.IsDone());
        if constexpr (std::is_void_v<T>)
            task.Forget();
        else
            return std::move(task.Result());
    }
    GameUserData& Record() { return *manager->gameUserData(); }
    bool Saved() const {
        // Writes may still be queued, and a file on its way would look like no save at all.
        engine::DiskWriter::Get().Wait();
        return std::filesystem::exists(folder / "u1_Tarnel.dat");
    }
    // Runs the module's tick, whose first periodic save writes a marked record.
    bool SavedByNextTick() {
        engine::ModuleRegistry::Update();
        return Saved();
    }

    std::filesystem::path previousFolder;
    GameDataManager* manager = nullptr;
    Hero hero;
    std::shared_ptr<ManualGameTime> time = std::make_shared<ManualGameTime>();
    std::shared_ptr<RecordingAchievements> achievements = std::make_shared<RecordingAchievements>();
    std::vector<std::string> logged;
};

}  // namespace tarnel::testing
