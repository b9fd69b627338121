#pragma once
// The one entry point to rewarded advertisements. Panels ask it for a video
// with a success function; the reward is granted on the main thread one frame
// after the network reports it, one queued reward per frame. It keeps a video
// loaded by checking every 30 s (first 5 s after it was made). With
// `isIgnoreAd`, read from the stored setting "IsIgnoreAd" (1 = on), no
// advertisement is shown and every reward is granted at once.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "model/MonoSingleton.h"
#include "services/AdvertisingConfigData.h"
#include "services/IAdService.h"

namespace tarnel {

class AdManager : public MonoSingleton<AdManager> {
  public:
    static constexpr const char* IgnoreAdSetting = "IsIgnoreAd";
    static constexpr const char* NoAdTip = "目前无可展示广告，请几分钟后再尝试！";
    static constexpr float CheckInterval = 30;

    // Initialises each adapter with the configuration at its position.
    void InitAdServices();
    // Asks the current adapter to load a rewarded video unless one is ready.
    void CheckAds();
    void LoadRewardAd();
    void LoadFullScreenAd();
    void LoadShowSplashAd();
    bool CanShowRewardAd();
    bool CanShowFullScreenAd();
    // True while the last rewarded video is more recent than the cool-down.
    bool IsShowRewardCoolDown();
    // Without a ready video: a tip and a load request, and no reward.
    void ShowRewardAd(std::function<void()> OnShowAdsSuccess);
    void ShowFullScreenAd();
    void ShowBannerAd();
    void HideBannerAd();

    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    bool CountsFrameTime() const override { return true; }
    int SkippableFrames(engine::FramesAhead ahead, float dt, int max) const override;
    void SkipFrames(float dt, int frames) override;
    bool HasQueuedAction() const;

    bool isIgnoreAd = false;
    std::vector<AdvertisingConfigData> configs;
    float loadTimeLeft = 5;
    std::vector<std::shared_ptr<IAdService>> adServices;
    int adServiceIndex = 0;

  protected:
    void OnInit() override;

  private:
    IAdService* Current() const;
    // The adapter's success report; it may come from the network's own thread.
    void OnRewardAdSuccess();
    void RunQueuedAction();

    std::mutex _queueLock;
    std::deque<std::function<void()>> actionQuene;
    // The queue's length, written under the lock: the frame's checks read it without taking it.
    std::atomic<size_t> _queued = 0;
    std::function<void()> OnShowAdsSuccess;
};

}  // namespace tarnel
