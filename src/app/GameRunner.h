#pragma once
// Runs the game to the end: headless with a manual clock, or in a window.
// Either way a --moves script is fed to the board whenever it is idle.
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/InstanceLock.h"

namespace engine {
class Engine;
}

namespace tarnel {

class GameRunner {
  public:
    explicit GameRunner(CommandLine options) : _options(std::move(options)) {}
    // Returns the process exit status.
    int Run();

  private:
    int RunHeadless();
    int RunWindowed();
    // The --autoplay soak, headless.
    int RunAutoplay();
    // False when another copy already plays on the data folder (it says so).
    bool PrepareDataFolder();
    // Presses the key of the next scripted move when the board can take it.
    void FeedMoves();
    bool MovesDone() const { return _nextMove >= _options.moves.size(); }
    bool BoardIdle() const;
    // Opens the --open screen once the moves are done and the board is idle.
    void OpenRequestedScreen();
    // Moves taken, and the --open screen given a second to settle.
    bool ScriptDone() const;
    int Finish(engine::Engine& engine);

    CommandLine _options;
    std::optional<engine::InstanceLock> _folderLock;
    size_t _nextMove = 0;
    bool _screenOpened = false;
    long long _framesSinceOpen = 0;
    long long _framesIdle = 0;  // frames in a row with the script done and the board idle
};

}  // namespace tarnel
