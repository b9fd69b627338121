#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

#include "app/Autoplay.h"
#include "app/GameBoot.h"
#include "app/QuitSignals.h"
#include "app/RunDigest.h"
#include "app/ScreenContent.h"
#include "app/ScreenOpener.h"
#include "app/Shell.h"
#include "app/StateDump.h"
#include "board/CardOdds.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/core/Accessibility.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AssetService.h"
#include "engine/services/package/Sha256.h"
#include "engine/tween/TweenManager.h"
#include "player/GameDataConfig.h"
#include "player/TimeManager.h"

namespace tarnel {

namespace {
// Headless runs without --frames stop once the script is done, or after ten
// minutes of game time at the latest.
constexpr long long kHeadlessFrameCap = 60 * 60 * 10;
// Frames an --open screen, or the board after the last move, gets to finish
// its animations (cards landing, tips fading) before the run ends.
constexpr long long kSettleFrames = 60;
constexpr const char* kContentServerSetting = "ContentServerUrl";

// Host mode when the command line or the stored setting names a server.
BootSettings BootSettingsFor(const CommandLine& options) {
    BootSettings boot;
    std::string url = options.contentUrl;
    if (url.empty()) url = engine::Prefs::Get().GetString(kContentServerSetting);
    if (url.empty()) return boot;
    if (!IsContentServerUrl(url)) {
        engine::Log::Warning("Ignoring the content server setting " + url);
        return boot;
    }
    boot.playMode = engine::PlayMode::Host;
    boot.hostServerPath = url;
    return boot;
}

// While a transfer runs, a headless frame lasts its real time, so the
// frame cap is not spent in a moment waiting for a server.
void PaceHeadlessFrame() {
    if (engine::BackgroundJobs::Running() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

constexpr double kFrameSeconds = 1.0 / 60;

// How many frames a headless step may pass at once, `wanted` at most: one
// while a transfer paces every frame.
int FramesAtOnce(long long wanted) {
    if (engine::BackgroundJobs::Running() > 0) return 1;
    return static_cast<int>(std::clamp<long long>(wanted, 1, std::numeric_limits<int>::max()));
}

// The event wait's timeout for `seconds`: forever when nothing is due.
int TimeoutMs(double seconds) {
    if (!std::isfinite(seconds)) return -1;
    return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1e9));
}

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

GameRunner::~GameRunner() {
    std::error_code ec;
    if (!_replayFolder.empty()) std::filesystem::remove_all(_replayFolder, ec);
}

int GameRunner::Run() {
    if (!_options.replay.empty())
        if (auto status = PrepareReplay()) return *status;
    if (auto error = LoadModules()) return FailStart(*error);
    if (auto error = PrepareDataFolder()) return FailStart(*error);
    if (auto faults = CheckContentTables(ReadContentTables()); !faults.empty())
        return FailStart(ContentErrorMessage(faults));
    // After the checks: a signal may end an error box the usual way.
    InstallQuitSignals();
    if (_options.randomSeed) engine::Random::Global().Reseed(*_options.randomSeed);
    // Soaks and scripted runs stay as fast as they were unless a picture or --odds asks.
    CardOdds::SetPlayed(Windowed() || _options.odds || !_options.screenshot.empty());
    if (!_options.record.empty())
        if (auto status = StartRecording()) return *status;
    if (_player) return RunReplay();
    if (_options.autoplay) return RunAutoplay();
    const int status = _options.headless ? RunHeadless() : RunWindowed();
    // The window's place, stored as it closed, is on disk before the program ends.
    engine::DiskWriter::Get().Wait();
    return status;
}

std::optional<int> GameRunner::PrepareReplay() {
    std::string error;
    auto replay = ReadReplay(_options.replay, error);
    if (!replay) {
        std::cerr << "tarnel: the replay " << _options.replay << " cannot be played: " << error
                  << std::endl;
        return ReplayUnplayableStatus;
    }
    // A folder of its own, so a replay never touches the player's saves.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnel-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "tarnel: no folder for the replay in " << pattern << std::endl;
        return 1;
    }
    _replayFolder = pattern;
    for (const auto& [name, bytes] : replay->header.files) {
        std::ofstream file(_replayFolder / name, std::ios::binary);
        if (!(file << bytes) || !file.flush()) {
            std::cerr << "tarnel: cannot lay out the replay's " << name << std::endl;
            return 1;
        }
    }
    // The console shows the digest and what went wrong; the log goes with the folder.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    _options.dataDir = _replayFolder.string();
    _options.headless = true;
    _options.randomSeed = replay->header.seed;
    TimeManager::deviceStartTime = replay->header.start;
    _player = std::make_unique<ReplayPlayer>(std::move(*replay));
    return std::nullopt;
}

std::optional<int> GameRunner::StartRecording() {
    ReplayHeader header;
    header.seed = _options.randomSeed.value_or(engine::Random::SecureSeed());
    engine::Random::Global().Reseed(header.seed);
    header.start = engine::DateTime::Now();
    TimeManager::deviceStartTime = header.start;
    header.files = ReplayRecorder::StartingFiles(engine::DataFolder::Path());
    std::string error;
    _recorder = ReplayRecorder::Start(_options.record, header, error);
    if (!_recorder) return FailStart(error);
    return std::nullopt;
}

void GameRunner::AfterFrame(engine::Engine& engine) {
    if (_recorder) _recorder->AfterFrame(engine.GetClock());
}

std::optional<std::string> GameRunner::LoadModules() {
    std::string error;
    if (Windowed() || !_options.screenshot.empty()) {
        _shell = Shell::Load(error);
        if (!_shell)
            return (Windowed() ? "cannot open the window: " : "cannot draw the screenshot: ") +
                   error;
    }
    // The digest at the end of a recording or a replay.
    if ((!_options.record.empty() || _player) && !engine::Sha256::Available(error)) return error;
    return std::nullopt;
}

std::optional<std::string> GameRunner::PrepareDataFolder() {
    if (!_options.dataDir.empty()) engine::DataFolder::Set(_options.dataDir);
    const auto& folder = engine::DataFolder::Path();
    if (std::string why = engine::DataFolder::Unusable(folder); !why.empty())
        return "存档文件夹无法写入：" + why;
    // Locked before the log is opened, so a refused copy writes nothing there.
    engine::InstanceLock::Outcome outcome;
    _folderLock = engine::InstanceLock::Acquire(folder, outcome);
    if (outcome == engine::InstanceLock::Outcome::HeldElsewhere)
        return "another copy is already running on " + folder.string() +
               "; close it first, or give this one its own --data-dir";
    engine::Log::SetFile((folder / "tarnel.log").string());
    engine::Prefs::Get().Open(folder / "prefs.json");
    engine::Accessibility::Load();
    if (_options.textSize) engine::Accessibility::SetTextSizePercent(*_options.textSize);
    if (outcome == engine::InstanceLock::Outcome::NoLockFile)
        engine::Log::Warning("Cannot lock " + folder.string() +
                             "; a second copy would not be stopped");
    return std::nullopt;
}

int GameRunner::FailStart(const std::string& message) const {
    engine::Log::Error(message);
    // The log line reaches stderr; a window player sees a box as well.
    if (Windowed() && _shell) _shell->ShowErrorBox("Tarnel", message);
    return StartFailedStatus;
}

ContentTables GameRunner::ReadContentTables() {
    ContentTables tables;
    for (TextAsset& table : GameDataConfig::ReadContentTables())
        tables[table.name] = std::move(table.text);
    return tables;
}

bool GameRunner::FeedMoves() {
    if (MovesDone()) return false;
    // The scripted player says yes to every question, the way down included,
    // and takes the first piece a chest offers.
    if (Autoplay::PressConfirm() || Autoplay::PressChoose()) return true;
    if (!BoardIdle()) return false;
    engine::Input::Get().PressKey(KeyOfMove(_options.moves[_nextMove++]));
    return true;
}

bool GameRunner::OpenRequestedScreen() {
    if (_screenOpened) {
        ++_framesSinceOpen;
        return false;
    }
    if (_options.open.empty() || !MovesDone() || !BoardIdle()) return false;
    OpenScreen(_options.open);
    _screenOpened = true;
    return true;
}

bool GameRunner::ScriptWaiting() const {
    return !MovesDone() || (!_options.open.empty() && !_screenOpened);
}

long long GameRunner::ScriptFramesOnlyCounted() const {
    if (!MovesDone() || (!_options.open.empty() && !_screenOpened)) return 0;
    if (_options.frames) return std::numeric_limits<long long>::max();
    // The frame after which the script is done ends the step.
    if (_screenOpened) return kSettleFrames - _framesSinceOpen;
    return BoardIdle() ? kSettleFrames - 1 - _framesIdle : std::numeric_limits<long long>::max();
}

bool GameRunner::ScriptDone() const {
    if (!MovesDone()) return false;
    return _options.open.empty() ? _framesIdle >= kSettleFrames : _framesSinceOpen >= kSettleFrames;
}

int GameRunner::RunHeadless() {
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
    RegisterGameContent();
    BootGame(BootSettingsFor(_options));
    HeadlessLoop(engine);
    const long long limit = _options.frames.value_or(kHeadlessFrameCap);
    for (long long frame = 0; frame < limit;) {
        PaceHeadlessFrame();
        const bool moved = FeedMoves();
        if (OpenRequestedScreen() || moved) engine.Wake();
        long long passed = 1;
        if (_options.frameByFrame) {
            engine.Frame();
        } else {
            // Past a skipped frame, the frames of a done script that it would only count.
            const long long counted = std::min(ScriptFramesOnlyCounted(), limit - frame - 1);
            passed = std::max(engine.AdvanceOrSkip(FramesAtOnce(1 + counted)), 1);
            if (_screenOpened) _framesSinceOpen += passed - 1;
        }
        frame += passed;
        AfterFrame(engine);
        if (QuitSignalled()) break;
        _framesIdle = MovesDone() && BoardIdle() ? _framesIdle + passed : 0;
        // Without a frame count, stop once every move was taken and the board has settled.
        if (!_options.frames && ScriptDone()) break;
    }
    return Finish(engine);
}

int GameRunner::RunAutoplay() {
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0), renderer, audio);
    RegisterGameContent();
    BootGame(BootSettingsFor(_options));
    HeadlessLoop(engine);
    // The soak's console shows what went wrong and its verdict; the log file keeps the rest.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    Autoplay autoplay(*_options.autoplay);
    bool ran = true;
    const long long limit = _options.frames.value_or(std::numeric_limits<long long>::max());
    for (long long frame = 0; !autoplay.Done() && frame < limit;) {
        PaceHeadlessFrame();
        if (autoplay.BeforeFrame(ran)) engine.Wake();
        if (_options.frameByFrame) {
            engine.Frame();
            ++frame;
        } else {
            // Past a skipped frame, the frames the soak would only count go in the same step.
            const int skipped = engine.AdvanceOrSkip(
                FramesAtOnce(1 + std::min(autoplay.FramesOnlyCounted(), limit - frame - 1)));
            ran = skipped == 0;
            if (skipped > 1) autoplay.CountSkippedFrames(skipped - 1);
            frame += std::max(skipped, 1);
        }
        AfterFrame(engine);
        if (QuitSignalled()) break;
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

int GameRunner::RunReplay() {
    engine::NullRenderer renderer;
    engine::NullAudio audio;
    auto clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    const engine::ManualClock& time = *clock;
    engine::Engine engine(std::move(clock), renderer, audio);
    RegisterGameContent();
    // Offline: the content shipped with this version, as the header promised.
    BootGame(BootSettings{});
    HeadlessLoop(engine);
    while (!_player->Done(time)) {
        PaceHeadlessFrame();
        if (_player->BeforeFrame(time)) engine.Wake();
        if (_options.frameByFrame)
            engine.Frame();
        else
            // Past a skipped frame, the frames before the next input's time go in the same step.
            engine.AdvanceOrSkip(
                FramesAtOnce(1 + _player->FramesOnlyWaited(time, std::numeric_limits<int>::max())));
        if (QuitSignalled()) break;
    }
    return Finish(engine);
}

int GameRunner::ReportReplay(const std::string& digest, const std::string& content) const {
    std::cout << digest << std::endl;
    const ReplayEnd& recorded = _player->Recorded().end;
    if (_player->Failure()) {
        std::cerr << "tarnel: the replay failed: " << *_player->Failure() << std::endl;
        return 1;
    }
    if (content != recorded.content) {
        std::cerr << "tarnel: the run was recorded with content " << recorded.content
                  << " and replayed with content " << content << std::endl;
        return 1;
    }
    if (digest != recorded.digest) {
        std::cerr << "tarnel: the replay ended in another state than the recorded run ("
                  << recorded.digest << ")" << std::endl;
        return 1;
    }
    return 0;
}

int GameRunner::RunWindowed() {
    // A recorded run keeps to the device clock, which its replay can be given.
    TimeManager::networkQueryEnabled = !_recorder;
    auto window = _shell->OpenWindow(_options.fullscreen, _options.windowed);
    if (!window) return 1;
    InstallQuitSignals();  // SDL set its own handlers for two of them
    // A recorded run steps its game time in whole frames of 1/60 s, as a
    // headless run does, and catches up on the frames the real time owes:
    // its replay then meets every frame cadence (the energy check, the
    // periodic save) on the same frame, wherever the window was slow.
    const bool wholeFrames = _recorder != nullptr;
    std::unique_ptr<engine::Clock> clock;
    if (wholeFrames)
        clock = std::make_unique<engine::ManualClock>(kFrameSeconds);
    else
        clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(clock), window->Renderer(), window->Audio());
    RegisterGameContent();
    window->SetIcon();
    BootGame(BootSettingsFor(_options));
    auto& input = engine::Input::Get();
    const auto runStart = std::chrono::steady_clock::now();
    auto frameStart = runStart;
    for (long long frame = 0; !_options.frames || frame < *_options.frames; ++frame) {
        // Sleeps in the event wait until the next frame has work, and never
        // runs faster than the display rate.
        const double sinceFrame =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        double wait = std::max(engine.SecondsUntilDue(), kFrameSeconds - sinceFrame);
        if (ScriptWaiting() || wholeFrames) wait = kFrameSeconds - sinceFrame;
        window->Pump(input, TimeoutMs(wait));
        if (input.QuitRequested() || QuitSignalled()) break;
        ApplyWindowState(engine);
        window->OnInput(input);
        frameStart = std::chrono::steady_clock::now();
        FeedMoves();
        OpenRequestedScreen();
        if (wholeFrames) CatchUp(engine, runStart);
        engine.Frame();
        AfterFrame(engine);
    }
    return Finish(engine);
}

void GameRunner::CatchUp(engine::Engine& engine, std::chrono::steady_clock::time_point runStart) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    const auto owed = static_cast<long long>(seconds / kFrameSeconds) - engine.FrameCount() - 1;
    for (long long i = 0; i < owed; ++i) {
        engine.Advance();
        AfterFrame(engine);
    }
}

void GameRunner::HeadlessLoop(engine::Engine& engine) {
    // Nothing is shown: a screenshot is drawn at the end, and decorative loops never play.
    engine.SetDrawing(false);
    engine::TweenManager::Get().SetDecorationPaused(true);
}

void GameRunner::ApplyWindowState(engine::Engine& engine) {
    auto& input = engine::Input::Get();
    // Hidden or minimised: nothing is drawn; without focus decorative loops wait too.
    engine.SetDrawing(input.WindowShown());
    engine::TweenManager::Get().SetDecorationPaused(!input.WindowShown() || !input.WindowFocused());
    if (input.TakeRedraw()) engine.Redraw();
}

int GameRunner::Finish(engine::Engine& engine) {
    // A headless run ends on the odds of its last board, not on odds still being played.
    if (_options.headless || _options.autoplay)
        if (MapManager* map = MapManager::Shown())
            if (auto* odds = map->GetNode()->GetComponent<CardOdds>()) odds->Settle();
    // The run ends here; the frames of the quit belong to every replay of it too.
    if (_recorder) _recorder->Stop(engine.GetClock());
    // The picture shows every animation where its time stands, skipped frames or not.
    if (!_options.screenshot.empty()) engine::TweenManager::Get().DrawPlaying();
    engine.Quit();
    // The quit's saves are on disk before the program reports or ends.
    engine::DiskWriter::Get().Wait();
    int status = 0;
    if (_recorder || _player) {
        const std::string digest = RunDigest();
        const std::string& content = engine::AssetService::Get().PackageVersion();
        if (_recorder && !_recorder->Finish(content, digest)) {
            engine::Log::Error("The recording " + _options.record + " could not be written whole");
            status = 1;
        }
        if (_player) status = std::max(status, ReportReplay(digest, content));
    }
    if (!_options.screenshot.empty()) {
        if (!_shell->SaveScreenshot(_options.screenshot)) {
            engine::Log::Error("Could not write the screenshot " + _options.screenshot);
            status = 1;
        }
    }
    if (_options.dumpState) std::cout << DumpState().dump(2) << std::endl;
    return status;
}

}  // namespace tarnel
