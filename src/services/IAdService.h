#pragma once
// The adapter between the game and one advertising network. ShowRewardAd
// calls its success function once per earned reward; a network that never
// reports the reward never calls it.
#include <functional>

#include "services/AdvertisingConfigData.h"

namespace tarnel {

class IAdService {
  public:
    virtual ~IAdService() = default;
    virtual void Init(const AdvertisingConfigData& config) = 0;
    virtual void LoadShowSplashAd() = 0;
    virtual void LoadRewardAd() = 0;
    virtual bool CanShowRewardAd() = 0;
    virtual void ShowRewardAd(std::function<void()> OnShowAdsSuccess) = 0;
    virtual void LoadFullScreenAd() = 0;
    virtual bool CanShowFullScreenAd() = 0;
    virtual void ShowFullScreenAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
};

}  // namespace tarnel
