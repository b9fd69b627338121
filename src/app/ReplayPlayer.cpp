/*
 * Feeds recorded inputs back into a running game, strictly in the order they were recorded.
 * BeforeFrame hands the input at _next to Give and stops at the first one that is not due or whose
 * state has not come, so a late input holds back those behind it. Once _failure is set it stays:
 * BeforeFrame gives nothing more, Done is true and FramesOnlyWaited returns 0.
 */
#include "app/ReplayPlayer.h"

#include "app/NodePath.h"
#include "app/ScreenContent.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Clickable.h"

namespace tarnel {

namespace {
// Clock times are compared with this much slack for the sums of frame steps.
constexpr double kTimeSlack = 1e-6;
// Game seconds an input may wait past its recorded time for its state.
constexpr double kMaxLateness = 30;

// Null stands for a missing node as well as one that is inactive, destroyed or without an
// interactable control. Give takes them all as "not yet", so the press is tried again before a
// later frame.
engine::Clickable* ControlAt(const std::string& path) {
    engine::Node* node = NodeAtPath(path);
    if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return nullptr;
    for (const auto& component : node->Components())
        if (auto* control = dynamic_cast<engine::Clickable*>(component.get());
            control && control->IsInteractable())
            return control;
    return nullptr;
}
}  // namespace

bool ReplayPlayer::BeforeFrame(const engine::ManualClock& clock) {
    bool gave = false;
    while (!_failure && _next < _replay.inputs.size()) {
        const ReplayInput& input = _replay.inputs[_next];
        // The recorder stamps an input after its frame has run, so it is compared with the time
        // the coming frame will end at.
        if (clock.NextTime() + kTimeSlack < input.time) break;
        if (!Give(input)) {
            // An input recorded at 12 s may wait through frames that end by 42 s; a failed try
            // past that ends the replay.
            if (clock.NextTime() > input.time + kMaxLateness)
                _failure = "the run went another way: " + Describe(input) + " could not be given " +
                           engine::ToText(kMaxLateness) + " s after its time";
            break;
        }
        ++_next;
        gave = true;
    }
    return gave;
}

bool ReplayPlayer::Done(const engine::ManualClock& clock) const {
    if (_failure) return true;
    return _next >= _replay.inputs.size() && clock.UnscaledTime() + kTimeSlack >= _replay.end.time;
}

bool ReplayPlayer::Give(const ReplayInput& input) {
    switch (input.kind) {
        case ReplayInput::Kind::Step: {
            MapManager* map = MapManager::Shown();
            // BoardIdle also checks that the map, its hero and the hero's card exist, so it must
            // come before map is used.
            if (!BoardIdle()) return false;
            Card* card = map->GetCardAtPoint(map->Hero->card->MapPosition + input.offset);
            if (!card) return false;
            // A touched card makes BoardIdle false until it is cleared, so a second step cannot
            // overwrite this one in the same frame.
            map->cardTouched = card;
            return true;
        }
        case ReplayInput::Kind::Press: {
            engine::Clickable* control = ControlAt(input.path);
            if (!control) return false;
            control->Click(input.point);
            return true;
        }
        case ReplayInput::Kind::Key:
            engine::Input::Get().PressKey(input.key);
            return true;
    }
    return false;
}

long long ReplayPlayer::FramesOnlyWaited(const engine::ManualClock& clock, long long max) const {
    if (_failure) return 0;
    const bool inputsLeft = _next < _replay.inputs.size();
    // The times the frames end at, with the clock's own sums.
    double before = clock.NextTime();
    long long frames = 0;
    for (; frames < max; ++frames) {
        const double next = before + clock.Step();
        // With the coming frame ending at 1.00, a step of 0.02 and an input at 1.05, the ends 1.02
        // and 1.04 pass and 1.06 does not, so the result is 2. An overdue input gives 0.
        if (inputsLeft ? next + kTimeSlack >= _replay.inputs[_next].time
                       : before + kTimeSlack >= _replay.end.time)
            break;
        before = next;
    }
    return frames;
}

std::string ReplayPlayer::Describe(const ReplayInput& input) const {
    std::string what;
    switch (input.kind) {
        case ReplayInput::Kind::Step:
            what = "the step by (" + engine::ToText(input.offset.x) + ", " +
                   engine::ToText(input.offset.y) + ")";
            break;
        case ReplayInput::Kind::Press:
            what = "the press of " + input.path;
            break;
        case ReplayInput::Kind::Key:
            what = "a key";
            break;
    }
    return "input " + std::to_string(_next + 1) + " (" + what + ", recorded at frame " +
           std::to_string(input.frame) + ")";
}

}  // namespace tarnel
