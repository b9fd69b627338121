#pragma once
// The desktop's stand-in for a rewarded-video network: a "video" is ready at
// once after a load, and showing it puts a full-screen card with a countdown
// over the game; when the countdown ends the card goes and the reward is
// reported. There are no splash, full-screen or banner formats.
#include "services/IAdService.h"

namespace tarnel {

class DesktopAdService final : public IAdService {
  public:
    static constexpr float CountdownSeconds = 3;

    // Keeps the settings and loads the first video.
    void Init(const AdvertisingConfigData& config) override;
    void LoadShowSplashAd() override {}
    void LoadRewardAd() override { _rewardLoaded = true; }
    bool CanShowRewardAd() override { return _rewardLoaded; }
    // Uses up the loaded video; the next needs a new load.
    void ShowRewardAd(std::function<void()> OnShowAdsSuccess) override;
    void LoadFullScreenAd() override {}
    bool CanShowFullScreenAd() override { return false; }
    void ShowFullScreenAd() override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}

    AdvertisingConfigData config;

  private:
    bool _rewardLoaded = false;
};

}  // namespace tarnel
