#pragma once
// Every service reset before and after each test, the log captured, and a
// frame driver that ticks the scheduler like the frame loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/WindowManager.h"

namespace engine {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        ModuleRegistry::Initialize();
        Log::SetConsoleLevel(LogLevel::Error);
        Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        ResetAll();
    }

    // One frame: windows, then due coroutines, then end-of-frame destruction.
    void Frame() {
        _now += 1.0 / 60.0;
        ModuleRegistry::Update();
        WindowManager::Get().Update();
        Scheduler::Get().Tick(_now);
        SceneManager::Get().FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::vector<std::string> errors;
    std::vector<std::string> others;

  private:
    void ResetAll() {
        Scheduler::Get().Reset();
        WindowManager::Get().Reset();
        ObjectPool::Reset();
        ModuleRegistry::Reset();
        SceneManager::Get().Reset();
        PrefabRegistry::Get().Clear();
        EventBus::Get().Clear();
        AssetService::Get().Reset();
        SpriteCatalog::Get().Clear();
        _now = Scheduler::Get().Now();
    }
    double _now = 0;
};

}  // namespace engine
