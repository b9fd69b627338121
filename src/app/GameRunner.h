#pragma once
// Runs the game to the end: headless with a manual clock, or in a window.
// Either way a --moves script is fed to the board whenever it is idle.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "engine/core/InstanceLock.h"
#include "flow/ContentCheck.h"

namespace engine {
class Engine;
}

namespace tarnel {

class Shell;

class GameRunner {
  public:
    // The game could not start: its data folder or its tables are unusable.
    static constexpr int StartFailedStatus = 3;
    // The --replay file is damaged, cut short or from another version.
    static constexpr int ReplayUnplayableStatus = 4;

    explicit GameRunner(CommandLine options) : _options(std::move(options)) {}
    ~GameRunner();
    // Returns the process exit status.
    int Run();

  private:
    // A run with a window (neither headless nor a soak).
    bool Windowed() const { return !_options.headless && !_options.autoplay; }
    // Loads the modules the run needs: the SDL shell for a window or a
    // picture, the network module's SHA-256 for a recording or a replay;
    // why one cannot be used, or nullopt.
    std::optional<std::string> LoadModules();
    int RunHeadless();
    int RunWindowed();
    // The --autoplay soak, headless.
    int RunAutoplay();
    // The --replay run, headless.
    int RunReplay();
    // Reads the --replay file and lays out its starting files in a folder
    // of its own; an exit status when it cannot be played.
    std::optional<int> PrepareReplay();
    // Fixes the seed and the start time and writes the --record header.
    std::optional<int> StartRecording();
    // After each frame of a run: hands the frame's inputs to the recording.
    void AfterFrame(engine::Engine& engine);
    // Prints the replay's digest; the exit status of the replay.
    int ReportReplay(const std::string& digest, const std::string& content) const;
    // Why the data folder cannot be used, or nullopt once it is set up.
    // Why the data folder cannot be used (another copy holds it, among
    // others), or nullopt once it is set up and locked.
    std::optional<std::string> PrepareDataFolder();
    // Tells the player why the game cannot start; returns the exit status.
    int FailStart(const std::string& message) const;
    static ContentTables ReadContentTables();
    // Presses the key of the next scripted move when the board can take it;
    // true when it pressed anything.
    bool FeedMoves();
    bool MovesDone() const { return _nextMove >= _options.moves.size(); }
    // Opens the --open screen once the moves are done and the board is idle;
    // true on the frame it does.
    bool OpenRequestedScreen();
    // A scripted move or the --open screen still waits for the board.
    bool ScriptWaiting() const;
    // A window in whole frames: runs the frames the real time since the
    // start owes before the next one, skipping those in which nothing is due.
    void CatchUp(engine::Engine& engine, std::chrono::steady_clock::time_point runStart);
    // Sets the engine up for a run without a window.
    static void HeadlessLoop(engine::Engine& engine);
    // The window's shown, focus and lost-pixel state applied to the frame loop.
    void ApplyWindowState(engine::Engine& engine);
    // Moves taken, and the --open screen given a second to settle.
    bool ScriptDone() const;
    // After the frame's script work: how many more frames, each skipped,
    // would only count towards the script's end (none while it still
    // waits for the board).
    long long ScriptFramesOnlyCounted() const;
    int Finish(engine::Engine& engine);

    CommandLine _options;
    Shell* _shell = nullptr;  // only for a window or a picture
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ReplayPlayer> _player;
    std::filesystem::path _replayFolder;
    std::optional<engine::InstanceLock> _folderLock;
    size_t _nextMove = 0;
    bool _screenOpened = false;
    long long _framesSinceOpen = 0;
    long long _framesIdle = 0;  // frames in a row with the script done and the board idle
};

}  // namespace tarnel
