#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FrameGuard.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

bool IsOwnedAndActive(const TweenPtr& tween) {
    return !tween->IsNested() && tween->IsActive();
}

// `position` after `frames` frames of `step`, summed one by one as frame by
// frame sums them; four at a time where the loop's own bookkeeping would cost
// more than the sums.
double SumFrames(double position, float step, long long frames) {
    for (; frames >= 4; frames -= 4) {
        position += step;
        position += step;
        position += step;
        position += step;
    }
    for (; frames > 0; --frames) position += step;
    return position;
}

}  // namespace

void TweenManager::Update(float dt, bool dueOnly) {
    UseStep(dt);
    Look();
    // Kept between frames for its room; swapped out so a callback's update stays safe.
    // Plain pointers: _tweens keeps every tween alive until its sweep.
    std::vector<Tween*> work = std::move(_work);
    work.clear();
    if (dueOnly) {
        const auto due = std::upper_bound(_due.begin(), _due.end(), Due{_frame, ~0ull, nullptr});
        for (auto it = _due.begin(); it != due; ++it) {
            it->tween->_dueFrame = -1;
            work.push_back(it->tween);
        }
        _due.erase(_due.begin(), due);
        for (Tween* tween : _listed) work.push_back(tween);
        // Drawn in the order they were made, as the game's callbacks expect.
        if (work.size() > 1)
            std::sort(work.begin(), work.end(),
                      [](const Tween* a, const Tween* b) { return a->_order < b->_order; });
    } else {
        for (auto& tween : _tweens)
            if (Advances(tween)) {
                Unindex(*tween);
                work.push_back(tween.get());
            }
    }
    for (Tween* tween : _listed) tween->_listed = false;
    _listed.clear();
    const bool leavesBehind = _clocked > work.size();
    if (leavesBehind) MarkBehind();
    RunWork(work, dueOnly, dt);
    // A drawing of those left behind during the work (before a kill or a
    // pause, or a callback's read) drew them short of this frame.
    if (leavesBehind && !_behind) MarkBehind();
    // Every clocked tween not drawn now was left behind by this frame.
    _reached = 0;
    ++_frame;
    work.clear();
    _work = std::move(work);
    Sweep();
}

void TweenManager::RunWork(std::vector<Tween*>& work, bool dueOnly, float dt) {
    const unsigned long long reachedBefore = _reached;
    unsigned long long lostTaken = LostCount();
    // An earlier tween's callback may have paused, killed or nested a later one.
    // A callback that throws ends its own sequence; the other tweens play on.
    for (size_t i = 0; i < work.size(); ++i) {
        Tween& tween = *work[i];
        _reached = tween._order;
        if (!Advances(tween)) continue;
        Sync(tween);
        // Only a lower bound may have been reached short of the event.
        if (dueOnly && tween._dueGuessed && FramesBefore(tween, kFar).frames > 0) {
            Index(tween);
            continue;
        }
        // Off the clock while it draws: its own callbacks may read it.
        Unclock(tween);
        const unsigned long long tree = Node::TreeVersion();
        Tween::s_drawing = true;
        if (!RunGuarded([&] { tween.Advance(dt); },
                        [&] { return "the tween " + TypeName(typeid(tween)); }))
            tween.Kill();
        Tween::s_drawing = false;
        if (Advances(tween) && tween._clockedAt < 0 && !tween._listed) {
            Clock(tween, _frame + 1);
            if (dueOnly)
                Index(tween);
            else
                List(tween);
        } else if (!tween.IsActive()) {
            _sweep = true;
        }
        if (dueOnly && tree != Node::TreeVersion() && LostCount() != lostTaken) {
            lostTaken = LostCount();
            TakeLost(work, i + 1);
        }
    }
    _reached = reachedBefore;
}

void TweenManager::TakeLost(std::vector<Tween*>& work, size_t next) {
    for (size_t i = 0; i < _due.size();) {
        Tween* tween = _due[i].tween;
        if (tween->_order <= _reached || !tween->TargetLost()) {
            ++i;
            continue;
        }
        _due.erase(_due.begin() + static_cast<std::ptrdiff_t>(i));
        tween->_dueFrame = -1;
        tween->_dueGuessed = false;
        // One paused and played again may be in the list already.
        const auto at =
            std::lower_bound(work.begin() + static_cast<std::ptrdiff_t>(next), work.end(), tween,
                             [](const Tween* a, const Tween* b) { return a->_order < b->_order; });
        if (at == work.end() || *at != tween) work.insert(at, tween);
    }
}

TweenManager::Quiet TweenManager::SkippableFrames(float dt, int max) {
    UseStep(dt);
    Look();
    Quiet frames{max, max};
    // What is still listed draws for the first time in the next frame.
    if (!_listed.empty()) {
        frames.quiet = 0;
        if (!std::all_of(_listed.begin(), _listed.end(),
                         [](const Tween* tween) { return tween->IsSilent(); }))
            return {0, 0};
    }
    for (size_t i = 0; i < _due.size();) {
        const long long before = std::max(0LL, _due[i].frame - _frame);
        if (before >= frames.loud) break;
        Tween& tween = *_due[i].tween;
        if (!Advances(tween)) {
            Unclock(tween);
            continue;
        }
        // A lower bound that would shorten the run is counted again, as far as the run goes.
        if (tween._dueGuessed) {
            Sync(tween);
            Unindex(tween);
            Index(tween, frames.loud);
            continue;
        }
        if (!tween.IsSilent()) frames.loud = static_cast<int>(before);
        frames.quiet = std::min(frames.quiet, static_cast<int>(before));
        ++i;
    }
    if (frames.loud == 0) frames.quiet = 0;
    return frames;
}

void TweenManager::SkipFrames(float dt, int frames) {
    UseStep(dt);
    Look();
    _frame += frames;
    if (_clocked > 0) MarkBehind();
}

TweenManager::Ahead TweenManager::FramesBefore(const Tween& tween, long long far) const {
    if (!tween._touched || tween.TargetLost()) return {0, false};
    if (tween._nextEvent < 0) tween._nextEvent = tween.NextEventPosition(tween._position);
    const float dt = _step;
    // Frames that do not move the time never reach an event ahead.
    if (dt <= 0) return tween._position < tween._nextEvent ? Ahead{kNever, true} : Ahead{0, false};
    // Far from its event, a tween stays short of it for `far` frames however
    // the sums round: the margin is many times their rounding.
    const double ratio = (tween._nextEvent - tween._position) / dt;
    if (ratio > static_cast<double>(far) + 2) {
        const double lower = std::min(std::floor(ratio) - 3, static_cast<double>(kNever));
        return {std::max(far, static_cast<long long>(lower)), true};
    }
    // The same sums Advance makes, so a skipped run stays on the frame-by-frame timeline.
    double position = tween._position;
    long long frames = 0;
    for (; position + dt < tween._nextEvent; ++frames) position += dt;
    return {frames, false};
}

double TweenManager::PositionOf(const Tween& tween) const {
    return tween._nested ? tween._position
                         : SumFrames(tween._position, _step, PendingFrames(tween));
}

void TweenManager::SumPending(Tween& tween) {
    // A tween nested since it joined the clock is its sequence's to move.
    if (tween._nested) {
        tween._clockedAt = -1;
        --_clocked;
        Unindex(tween);
        return;
    }
    const long long pending = PendingFrames(tween);
    tween._position = SumFrames(tween._position, _step, pending);
    tween._clockedAt += pending;
}

void TweenManager::Clock(Tween& tween, long long frame) {
    if (tween._clockedAt < 0) ++_clocked;
    tween._clockedAt = frame;
}

void TweenManager::Index(Tween& tween, long long far) {
    const Ahead ahead = FramesBefore(tween, far);
    if (ahead.frames == 0 && tween.TargetLost()) ++_lostIndexed;
    tween._dueFrame = tween._clockedAt + ahead.frames;
    tween._dueGuessed = ahead.guessed;
    const Due due{tween._dueFrame, tween._order, &tween};
    _due.insert(std::upper_bound(_due.begin(), _due.end(), due), due);
}

void TweenManager::DropFromIndex(Tween& tween) {
    const auto at =
        std::lower_bound(_due.begin(), _due.end(), Due{tween._dueFrame, tween._order, nullptr});
    if (at != _due.end() && at->tween == &tween) _due.erase(at);
    tween._dueFrame = -1;
}

void TweenManager::Hold(Tween& tween) {
    const bool comesLater = tween._clockedAt >= 0 && _reached > 0 && tween._order > _reached;
    tween._heldAt = comesLater ? _frame : -1;
    Unclock(tween);
}

void TweenManager::Resume(Tween& tween) {
    const bool comesLater = tween._heldAt == _frame && _reached > 0 && tween._order > _reached;
    tween._heldAt = -1;
    if (!comesLater || !tween.IsActive()) {
        List(tween);
        return;
    }
    Clock(tween, _frame);
    Index(tween);
}

void TweenManager::Forget(Tween& tween) {
    Unindex(tween);
    if (tween._clockedAt >= 0) {
        tween._clockedAt = -1;
        --_clocked;
    }
    if (std::exchange(tween._listed, false)) std::erase(_listed, &tween);
}

void TweenManager::TakeListed() {
    size_t kept = 0;
    for (Tween* tween : _listed) {
        if (!Advances(*tween)) {
            tween->_listed = false;
            Unclock(*tween);
            continue;
        }
        if (tween->_clockedAt < 0) Clock(*tween, _frame);
        Sync(*tween);
        Unindex(*tween);
        // A tween not yet drawn is due at once: it waits in the list, not in the index.
        if (!tween->_touched) {
            _listed[kept++] = tween;
            continue;
        }
        tween->_listed = false;
        Index(*tween);
    }
    _listed.resize(kept);
}

void TweenManager::FindLost() {
    // A tween whose target went is killed at its next update.
    _lostLookedAt = LostCount();
    for (size_t i = 0; i < _due.size(); ++i) {
        Tween* tween = _due[i].tween;
        if (_due[i].frame <= _frame || !tween->TargetLost()) continue;
        _due.erase(_due.begin() + static_cast<std::ptrdiff_t>(i));
        const Due due{_frame, tween->_order, tween};
        tween->_dueFrame = _frame;
        tween->_dueGuessed = false;
        _due.insert(std::upper_bound(_due.begin(), _due.end(), due), due);
    }
}

void TweenManager::UseStep(float dt) {
    if (dt == _step) return;
    // Pending frames are summed at the step they ran with; the index counts in the new one.
    for (auto& tween : _tweens) Sync(*tween);
    for (const Due& due : _due) {
        due.tween->_dueFrame = -1;
        List(*due.tween);
    }
    _due.clear();
    _step = dt;
}

void TweenManager::MarkBehind() {
    _behind = true;
    Node::SetTweensBehind(&BringUp);
}

void TweenManager::Sweep() {
    if (!std::exchange(_sweep, false)) return;
    std::erase_if(_tweens, [&](const TweenPtr& tween) {
        if (IsOwnedAndActive(tween)) return false;
        Forget(*tween);
        return true;
    });
}

void TweenManager::BringUp() {
    if (!Tween::s_drawing) Get().DrawPlaying();
}

void TweenManager::DrawPlaying() {
    Node::SetTweensBehind(nullptr);
    _behind = false;
    // Such a tween passed no event since it last drew, so drawing it fires nothing.
    for (auto& tween : _tweens) {
        if (!Advances(tween)) continue;
        Sync(*tween);
        if (tween->_position == tween->_drawnAt) continue;
        tween->_drawnAt = tween->_position;
        tween->Render(tween->_position);
    }
}

void TweenManager::DrawBehind() {
    if (_behind) DrawPlaying();
}

void TweenManager::DrawBehind(const Tween& reader) {
    if (!_behind) return;
    const Tween::Reads reads = reader.StartReads();
    const bool mayDraw = std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& tween) {
        return Advances(tween) && IsBehind(*tween) && tween->MayDrawFor(reads);
    });
    if (mayDraw) DrawPlaying();
}

void TweenManager::SetDecorationPaused(bool paused) {
    if (paused == _decorationPaused) return;
    // Waiting, a loop left behind shows what frame by frame it drew last.
    DrawBehind();
    for (auto& tween : _tweens) Unclock(*tween);
    _decorationPaused = paused;
    for (auto& tween : _tweens) List(*tween);
}

bool TweenManager::IsAnimatingToAnEnd() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& tween) {
        return Advances(tween) && !tween->IsDecoration();
    });
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(_tweens.begin(), _tweens.end(), IsOwnedAndActive);
}

bool TweenManager::IsAnimating() const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const TweenPtr& tween) { return Advances(tween); });
}

std::vector<TweenPtr> TweenManager::Owned() const {
    std::vector<TweenPtr> owned;
    std::copy_if(_tweens.begin(), _tweens.end(), std::back_inserter(owned), IsOwnedAndActive);
    return owned;
}

void TweenManager::KillAll(bool complete) {
    // Each kill draws the tweens left behind first (Tween::Kill).
    for (auto& tween : Owned()) tween->Kill(complete);
}

void TweenManager::KillTweensOf(Node* node, bool complete) {
    if (!node) return;
    for (auto& tween : Owned())
        if (tween->Target() == node) tween->Kill(complete);
}

void TweenManager::Reset() {
    Node::SetTweensBehind(nullptr);
    _behind = false;
    for (auto& tween : _tweens) tween->Kill();
    for (auto& tween : _tweens) Forget(*tween);
    _tweens.clear();
    _due.clear();
    _listed.clear();
}

}  // namespace engine
