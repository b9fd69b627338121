#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/FrameGuard.h"

namespace engine {
namespace {

bool IsOwnedAndActive(const TweenPtr& tween) {
    return !tween->IsNested() && tween->IsActive();
}

}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Update(float dt) {
    std::vector<TweenPtr> playing;
    for (auto& tween : _tweens)
        if (!tween->IsNested() && tween->IsPlaying()) playing.push_back(tween);
    // An earlier tween's callback may have paused, killed or nested a later one.
    // A callback that throws ends its own sequence; the other tweens play on.
    for (auto& tween : playing) {
        if (tween->IsNested()) continue;
        if (!RunGuarded([&] { tween->Advance(dt); },
                        [&] { return "the tween " + TypeName(typeid(*tween)); }))
            tween->Kill();
    }
    std::erase_if(_tweens, [](const TweenPtr& tween) { return !IsOwnedAndActive(tween); });
}

size_t TweenManager::ActiveCount() const {
    return std::count_if(_tweens.begin(), _tweens.end(), IsOwnedAndActive);
}

bool TweenManager::IsAnimating() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const TweenPtr& tween) {
        return !tween->IsNested() && tween->IsPlaying();
    });
}

std::vector<TweenPtr> TweenManager::Owned() const {
    std::vector<TweenPtr> owned;
    std::copy_if(_tweens.begin(), _tweens.end(), std::back_inserter(owned), IsOwnedAndActive);
    return owned;
}

void TweenManager::KillAll(bool complete) {
    for (auto& tween : Owned()) tween->Kill(complete);
}

void TweenManager::KillTweensOf(Node* node, bool complete) {
    if (!node) return;
    for (auto& tween : Owned())
        if (tween->Target() == node) tween->Kill(complete);
}

void TweenManager::Reset() {
    for (auto& tween : _tweens) tween->Kill();
    _tweens.clear();
}

}  // namespace engine
