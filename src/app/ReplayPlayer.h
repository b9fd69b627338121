#pragma once
// Plays a replay's inputs into a headless run. Each input is given once the
// run has reached the clock time it was recorded at and the state it was
// given in: the board idle for a step, the control present and interactable
// for a press. A window's frames last as long as they happen to, so frame
// numbers alone would not meet the same state. An input that cannot be given
// long after its time means the run went another way: the replay fails.
#include <optional>
#include <string>

#include "app/ReplayFile.h"

namespace engine {
class ManualClock;
}

namespace tarnel {

class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay) : _replay(std::move(replay)) {}

    // Before each frame: gives the inputs that are due; true when it gave any.
    bool BeforeFrame(const engine::ManualClock& clock);
    // Every input given and the recorded end reached, or a failure.
    bool Done(const engine::ManualClock& clock) const;
    // After BeforeFrame: how many more frames, at most `max`, go by with
    // the replay neither giving an input nor done before them.
    long long FramesOnlyWaited(const engine::ManualClock& clock, long long max) const;
    const std::optional<std::string>& Failure() const { return _failure; }
    const Replay& Recorded() const { return _replay; }

  private:
    // Gives the input now; false when the run is not in its state yet.
    bool Give(const ReplayInput& input);
    std::string Describe(const ReplayInput& input) const;

    Replay _replay;
    size_t _next = 0;
    std::optional<std::string> _failure;
};

}  // namespace tarnel
