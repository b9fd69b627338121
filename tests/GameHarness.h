#pragma once
// A headless game for scenario tests: null back ends, a manual clock at
// 60 frames a second, the game's prefabs and scenes registered, and every
// service reset between tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "model/MonoSingleton.h"
#include "player/GameConfig.h"
#include "player/TimeManager.h"

namespace tarnel::testing {

class GameHarness {
  public:
    GameHarness() {
        _folder = std::filesystem::temp_directory_path() /
                  ("tarnel-test-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
        engine::Prefs::Get().Open(_folder / "prefs.json");
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        engine::Engine::ResetServices();
        ResetAllSingletons();
        TimeManager::networkQueryEnabled = false;
        GameConfig::ResetForNewProcess();
        _engine = std::make_unique<engine::Engine>(
            std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
        RegisterGameContent();
    }
    ~GameHarness() {
        _engine.reset();
        ResetAllSingletons();
        engine::Log::SetSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    // Boots offline, as the program does, up to the loaded entry scene.
    void BootToEntryScene() {
        BootGame();
        for (int frame = 0; frame < 600 && ActiveSceneName() != BootSettings{}.sceneEnter; ++frame)
            Frames(1);
    }
    static const std::string& ActiveSceneName() {
        return engine::SceneManager::Get().Active().Name();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _engine->Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // One frame as a headless run takes it: in full only when anything is due.
    bool Advance() { return _engine->Advance(); }
    // Over a run of at most `frames` frames: the frames skipped, 0 when one ran.
    int AdvanceOrSkip(int frames) { return _engine->AdvanceOrSkip(frames); }
    // The test changed the game between frames: the next Advance runs in full.
    void Wake() { _engine->Wake(); }
    // Off: frames draw nothing, as in a headless run.
    void SetDrawing(bool drawing) { _engine->SetDrawing(drawing); }
    bool Logged(const std::string& text) const {
        for (auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    engine::NullRenderer renderer;
    engine::NullAudio audio;
    std::vector<std::string> logged;

  private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace tarnel::testing
