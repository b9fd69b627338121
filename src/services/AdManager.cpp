/*
 * Drives one advertising adapter, picked by index from a list, with a countdown that Update lowers
 * each frame. A reward travels from the adapter's success report into a locked queue, and Update
 * takes one action from it per call, which stamps the time, requests the next video and calls the
 * panel's function. The frame-skipping methods repeat Update's countdown, so a change to one must
 * be made in the others too.
 */
#include "services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"
#include "model/LocalizationUtils.h"
#include "model/UIEventDefine.h"
#include "player/TimeManager.h"

namespace tarnel {

void AdManager::OnInit() {
    isIgnoreAd = engine::Prefs::Get().GetInt(IgnoreAdSetting, 0) != 0;
}

IAdService* AdManager::Current() const {
    // An index outside the list, such as the default 0 with no adapters, gives null, which the
    // callers test before use.
    if (adServiceIndex < 0 || adServiceIndex >= static_cast<int>(adServices.size())) return nullptr;
    return adServices[static_cast<size_t>(adServiceIndex)].get();
}

void AdManager::InitAdServices() {
    std::string names;
    for (const auto& service : adServices) {
        if (!names.empty()) names += ", ";
        if (!service) {
            names += "null";
            continue;
        }
        // typeid on a reference to a polymorphic object yields the concrete adapter type rather
        // than IAdService.
        const auto& shown = *service;
        names += SingletonTypeName(typeid(shown));
    }
    engine::Log::Info("AdManager.InitAdServices:[" + names + "]");
    // The loop runs over the configurations, so an adapter beyond the last one gets no Init call,
    // and a configuration without an adapter is logged and passed over.
    for (size_t i = 0; i < configs.size(); ++i) {
        if (i >= adServices.size() || !adServices[i]) {
            engine::Log::Error("AdManager has no adapter for configuration " + std::to_string(i));
            continue;
        }
        adServices[i]->Init(configs[i]);
    }
}

void AdManager::CheckAds() {
    engine::Log::Info("CheckAds");
    if (!CanShowRewardAd()) LoadRewardAd();
}

void AdManager::LoadRewardAd() {
    if (IAdService* service = Current()) service->LoadRewardAd();
}

void AdManager::LoadFullScreenAd() {
    if (IAdService* service = Current()) service->LoadFullScreenAd();
}

void AdManager::LoadShowSplashAd() {
    if (IAdService* service = Current(); service && !isIgnoreAd) service->LoadShowSplashAd();
}

bool AdManager::CanShowRewardAd() {
    // Holds even with no adapter, because ShowRewardAd then grants the reward without one. It also
    // keeps CheckAds from requesting a load.
    if (isIgnoreAd) return true;
    IAdService* service = Current();
    return service && service->CanShowRewardAd();
}

bool AdManager::CanShowFullScreenAd() {
    if (isIgnoreAd) return true;
    IAdService* service = Current();
    return service && service->CanShowFullScreenAd();
}

bool AdManager::IsShowRewardCoolDown() {
    if (isIgnoreAd) return true;
    // A negative index turns into a huge size_t, so this one comparison sends it to the default
    // cool-down as well.
    const float coolDown = static_cast<size_t>(adServiceIndex) < configs.size()
                               ? configs[static_cast<size_t>(adServiceIndex)].rewardAdCoolDown
                               : AdvertisingConfigData{}.rewardAdCoolDown;
    TimeManager* time = TimeManager::Instance();
    auto seconds = time ? time->GetNowTimeSpan(TimeManager::ShowRewardAdTime) : std::nullopt;
    // With no stored time there is no cool-down. The limit is inclusive: at 120, a video 120
    // seconds old still counts as recent.
    return seconds && *seconds <= coolDown;
}

void AdManager::ShowRewardAd(std::function<void()> onSuccess) {
    if (isIgnoreAd) {
        if (onSuccess) onSuccess();
        return;
    }
    // Kept in the member because the queued action calls it later, after this method has returned.
    OnShowAdsSuccess = std::move(onSuccess);
    IAdService* service = Current();
    if (service && service->CanShowRewardAd()) {
        service->ShowRewardAd([this] { OnRewardAdSuccess(); });
        service->HideBannerAd();
        return;
    }
    LoadRewardAd();
    UIEventDefine::ShowTips::SendEventMessage(
        LocalizationUtils::GetTranslation(NoAdTip).value_or(NoAdTip));
}

void AdManager::OnRewardAdSuccess() {
    std::lock_guard guard(_queueLock);
    // Only queued here, since the report may arrive on another thread; the load request and the
    // panel's function then run from Update.
    actionQuene.push_back([this] {
        if (TimeManager* time = TimeManager::Instance())
            time->SaveDateTime(TimeManager::ShowRewardAdTime);
        LoadRewardAd();
        if (OnShowAdsSuccess) OnShowAdsSuccess();
    });
    _queued.store(actionQuene.size(), std::memory_order_release);
}

void AdManager::RunQueuedAction() {
    if (!HasQueuedAction()) return;
    // The action is moved out so that it can run after the lock is released. It may lead back to
    // OnRewardAdSuccess, which takes the same non-recursive mutex and would deadlock if it were
    // still held.
    std::function<void()> action;
    {
        std::lock_guard guard(_queueLock);
        if (actionQuene.empty()) return;
        action = std::move(actionQuene.front());
        actionQuene.pop_front();
        _queued.store(actionQuene.size(), std::memory_order_release);
    }
    action();
}

void AdManager::ShowFullScreenAd() {
    if (IAdService* service = Current(); service && !isIgnoreAd) service->ShowFullScreenAd();
}

void AdManager::ShowBannerAd() {
    if (IAdService* service = Current(); service && !isIgnoreAd) service->ShowBannerAd();
}

void AdManager::HideBannerAd() {
    if (IAdService* service = Current(); service && !isIgnoreAd) service->HideBannerAd();
}

bool AdManager::HasQueuedAction() const {
    return _queued.load(std::memory_order_acquire) > 0;
}

engine::Due AdManager::NextUpdate() const {
    // Without an engine there is no clock to compute a due time from, so Update is asked for at
    // once.
    if (HasQueuedAction() || !engine::Engine::Current()) return engine::Due::Now();
    if (isIgnoreAd) return engine::Due::Never();
    return engine::Due::AtTime(engine::Engine::Time() + loadTimeLeft);
}

int AdManager::SkippableFrames(engine::FramesAhead, float dt, int max) const {
    // A waiting reward needs the very next Update, so no frame may be skipped.
    if (HasQueuedAction()) return 0;
    if (isIgnoreAd) return max;
    // The same sums Update makes.
    float left = loadTimeLeft;
    int frames = 0;
    // Stops before the frame that would bring the countdown to zero, leaving it to Update. With 1
    // s left and dt 0.25, three frames can go and the fourth makes the check.
    for (; frames < max && left - dt > 0; ++frames) left -= dt;
    return frames;
}

void AdManager::SkipFrames(float dt, int frames) {
    if (isIgnoreAd) return;
    // Subtracts step by step, as Update does; a single frames * dt could round differently and
    // shift the frame of the check.
    for (int i = 0; i < frames; ++i) loadTimeLeft -= dt;
}

void AdManager::Update(float dt) {
    // Comes before the isIgnoreAd test, so a reward already queued is still granted when
    // advertisements are turned off.
    RunQueuedAction();
    if (isIgnoreAd) return;
    loadTimeLeft -= dt;
    if (loadTimeLeft <= 0) {
        loadTimeLeft = CheckInterval;
        CheckAds();
    }
}

}  // namespace tarnel
