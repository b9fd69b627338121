#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/FrameGuard.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

bool IsOwnedAndActive(const TweenPtr& tween) {
    return !tween->IsNested() && tween->IsActive();
}

}  // namespace

void TweenManager::Update(float dt, bool dueOnly) {
    // Kept between frames for its room; swapped out so a callback's update stays safe.
    // Plain pointers: _tweens keeps every tween alive until the end of the update.
    std::vector<Tween*> playing = std::move(_playing);
    playing.clear();
    for (auto& tween : _tweens)
        if (Advances(tween)) playing.push_back(tween.get());
    // An earlier tween's callback may have paused, killed or nested a later one.
    // A callback that throws ends its own sequence; the other tweens play on.
    for (Tween* tween : playing) {
        if (tween->IsNested()) continue;
        if (dueOnly && FramesBeforeEvent(*tween, dt, 1) == 1) {
            if (tween->IsPlaying()) LeaveBehind(*tween, dt);
            continue;
        }
        Tween::s_drawing = true;
        if (!RunGuarded([&] { tween->Advance(dt); },
                        [&] { return "the tween " + TypeName(typeid(*tween)); }))
            tween->Kill();
        Tween::s_drawing = false;
    }
    playing.clear();
    _playing = std::move(playing);
    std::erase_if(_tweens, [](const TweenPtr& tween) { return !IsOwnedAndActive(tween); });
}

TweenManager::Quiet TweenManager::SkippableFrames(float dt, int max) const {
    Quiet frames{max, max};
    for (auto it = _tweens.rbegin(); it != _tweens.rend() && frames.loud > 0; ++it) {
        if (!Advances(*it)) continue;
        // Counted as far as the loud frames go, which the quiet ones never pass:
        // only a tween that shortens them needs asking whether it is silent.
        const int before = FramesBeforeEvent(**it, dt, frames.loud);
        if (before == frames.loud) continue;
        if (!(*it)->IsSilent()) frames.loud = before;
        frames.quiet = std::min(frames.quiet, before);
    }
    if (frames.loud == 0) frames.quiet = 0;
    return frames;
}

void TweenManager::SkipFrames(float dt, int frames) {
    for (auto& tween : _tweens)
        if (Advances(tween)) LeaveBehind(*tween, dt, frames);
}

void TweenManager::CountQuietFrames(const Tween& tween, float dt, int max) {
    tween._quietDt = dt;
    // Far from its event, a tween stays short of it for all `max` frames
    // however the sums round: the margin is many times their rounding.
    const double step = dt;
    if (step > 0 && (tween._nextEvent - tween._position) / step > max + 2.0) {
        tween._quietFrames = max;
        tween._quietCut = true;
        return;
    }
    // The same sums Advance makes, so a skipped run stays on the frame-by-frame timeline.
    double position = tween._position;
    int frames = 0;
    for (; frames < max && position + dt < tween._nextEvent; ++frames) position += dt;
    tween._quietFrames = frames;
    tween._quietCut = frames == max;
}

void TweenManager::LeaveBehind(Tween& tween, float dt, int frames) {
    for (int i = 0; i < frames; ++i) tween._position += dt;
    // What is left of the count, kept for the next look.
    if (dt != tween._quietDt)
        tween._quietFrames = -1;
    else if (tween._quietFrames >= 0)
        tween._quietFrames -= frames;
    _behind = true;
    Node::SetTweensBehind(&BringUp);
}

void TweenManager::BringUp() {
    if (!Tween::s_drawing) Get().DrawPlaying();
}

void TweenManager::DrawPlaying() {
    Node::SetTweensBehind(nullptr);
    _behind = false;
    // Such a tween passed no event since it last drew, so drawing it fires nothing.
    for (auto& tween : _tweens) {
        if (!Advances(tween) || tween->_position == tween->_drawnAt) continue;
        tween->_drawnAt = tween->_position;
        tween->Render(tween->_position);
    }
}

void TweenManager::DrawBehind() {
    if (_behind) DrawPlaying();
}

void TweenManager::DrawBehind(const Tween& reader) {
    if (!_behind) return;
    const bool mayDraw = std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& tween) {
        return Advances(tween) && tween->_position != tween->_drawnAt && tween->MayDrawFor(reader);
    });
    if (mayDraw) DrawPlaying();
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
    _tweens.clear();
}

}  // namespace engine
