#include "app/GameRunner.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/Autoplay.h"
#include "app/GameBoot.h"
#include "app/ScreenOpener.h"
#include "app/StateDump.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/Graphic.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"
#include "engine/runtime/Engine.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {
// Headless runs without --frames stop once the script is done, or after ten
// minutes of game time at the latest.
constexpr long long kHeadlessFrameCap = 60 * 60 * 10;
// Frames an --open screen, or the board after the last move, gets to finish
// its animations (cards landing, tips fading) before the run ends.
constexpr long long kSettleFrames = 60;

engine::Key KeyOfMove(char move) {
    switch (move) {
        case 'U':
            return engine::Key::Up;
        case 'D':
            return engine::Key::Down;
        case 'L':
            return engine::Key::Left;
        default:
            return engine::Key::Right;
    }
}
}  // namespace

int GameRunner::Run() {
    PrepareDataFolder();
    if (_options.randomSeed) engine::Random::Global().Reseed(*_options.randomSeed);
    if (_options.autoplay) return RunAutoplay();
    return _options.headless ? RunHeadless() : RunWindowed();
}

void GameRunner::PrepareDataFolder() const {
    if (!_options.dataDir.empty()) engine::DataFolder::Set(_options.dataDir);
    const auto& folder = engine::DataFolder::Path();
    engine::Log::SetFile((folder / "tarnel.log").string());
    engine::Prefs::Get().Open(folder / "prefs.json");
}

bool GameRunner::BoardIdle() const {
    MapManager* map = MapManager::Instance;
    return map && map->Hero && map->Hero->card && !map->IsBusy() && !map->cardTouched &&
           MapManager::Busy == 0 && BoardRules::OfflineRewardDone();
}

void GameRunner::FeedMoves() {
    if (MovesDone()) return;
    // The scripted player says yes to every question, the way down included.
    if (Autoplay::PressConfirm() || !BoardIdle()) return;
    engine::Input::Get().PressKey(KeyOfMove(_options.moves[_nextMove++]));
}

void GameRunner::OpenRequestedScreen() {
    if (_screenOpened) {
        ++_framesSinceOpen;
        return;
    }
    if (_options.open.empty() || !MovesDone() || !BoardIdle()) return;
    OpenScreen(_options.open);
    _screenOpened = true;
}

bool GameRunner::ScriptDone() const {
    if (!MovesDone()) return false;
    return _options.open.empty() ? _framesIdle >= kSettleFrames : _framesSinceOpen >= kSettleFrames;
}

int GameRunner::RunHeadless() {
    TimeManager::networkQueryEnabled = false;
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
    RegisterGameContent();
    StartGameFlow();
    const long long limit = _options.frames.value_or(kHeadlessFrameCap);
    for (long long frame = 0; frame < limit; ++frame) {
        FeedMoves();
        OpenRequestedScreen();
        engine.Frame();
        _framesIdle = MovesDone() && BoardIdle() ? _framesIdle + 1 : 0;
        // Without a frame count, stop once every move was taken and the board has settled.
        if (!_options.frames && ScriptDone()) break;
    }
    return Finish(engine);
}

int GameRunner::RunAutoplay() {
    TimeManager::networkQueryEnabled = false;
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
    RegisterGameContent();
    StartGameFlow();
    Autoplay autoplay(*_options.autoplay);
    for (long long frame = 0; !autoplay.Done() && (!_options.frames || frame < *_options.frames);
         ++frame) {
        autoplay.BeforeFrame();
        engine.Frame();
    }
    const int status = Finish(engine);
    for (const auto& [what, count] : autoplay.Presses())
        engine::Log::Info("soak: pressed " + std::to_string(count) + " times for " + what);
    if (autoplay.Failure()) {
        std::cerr << "autoplay failed at " << *autoplay.Failure() << std::endl;
        return 1;
    }
    std::cerr << "autoplay played " << autoplay.TurnsPlayed() << " turns" << std::endl;
    return status;
}

int GameRunner::RunWindowed() {
    engine::SdlSystem sdl({.video = true, .audio = true});
    if (!sdl.Ok()) return 1;
    engine::WindowOptions window;
    window.fullscreen = _options.fullscreen;
    auto renderer = engine::SdlRenderer::CreateWindowed(window);
    if (!renderer) return 1;
    engine::SdlAudio audio;
    engine::Engine engine(std::make_unique<engine::RealClock>(), *renderer, audio);
    RegisterGameContent();
    StartGameFlow();
    auto& input = engine::Input::Get();
    for (long long frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
        // An idle game sleeps until an event arrives or a coroutine is due.
        bool idle = engine.IsIdle() && MovesDone();
        int timeoutMs =
            static_cast<int>(std::clamp(engine.SecondsUntilNextWake() * 1000.0, 0.0, 100.0));
        engine::SdlInput::Pump(input, *renderer, idle, timeoutMs);
        if (input.QuitRequested()) break;
        FeedMoves();
        OpenRequestedScreen();
        engine.Frame();
    }
    return Finish(engine);
}

int GameRunner::Finish(engine::Engine& engine) {
    engine.Quit();
    int status = 0;
    if (!_options.screenshot.empty()) {
        std::unique_ptr<engine::SdlSystem> sdl;
        if (_options.headless)
            sdl = std::make_unique<engine::SdlSystem>(engine::SdlSystemOptions{});
        auto offscreen = engine::SdlRenderer::CreateOffscreen();
        if (offscreen) {
            offscreen->BeginFrame(engine::Color::Black());
            engine::RenderScene(*offscreen);
            offscreen->EndFrame();
        }
        if (!offscreen || !offscreen->SaveScreenshot(_options.screenshot)) {
            engine::Log::Error("Could not write the screenshot " + _options.screenshot);
            status = 1;
        }
    }
    if (_options.dumpState) std::cout << DumpState().dump(2) << std::endl;
    return status;
}

}  // namespace tarnel
