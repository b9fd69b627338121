#pragma once
// An adapter without a network: it keeps its settings and does nothing else;
// no advertisement is ever ready.
#include "services/IAdService.h"

namespace tarnel {

class InertAdService final : public IAdService {
  public:
    void Init(const AdvertisingConfigData& config) override { this->config = config; }
    void LoadShowSplashAd() override {}
    void LoadRewardAd() override {}
    bool CanShowRewardAd() override { return false; }
    void ShowRewardAd(std::function<void()>) override {}
    void LoadFullScreenAd() override {}
    bool CanShowFullScreenAd() override { return false; }
    void ShowFullScreenAd() override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    bool IsRewardAdReady() const { return false; }
    bool IsFullscreenAdReady() const { return false; }

    bool isInitMSDK = false;
    AdvertisingConfigData config;
};

}  // namespace tarnel
