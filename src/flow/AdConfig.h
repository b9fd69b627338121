#pragma once
// The advertising configuration of the entry scene. On the desktop the
// adapter is DesktopAdService; the phone network's adapter is not part of
// this build.
#include <vector>

#include "player/GameConfig.h"
#include "services/AdvertisingConfigData.h"

namespace tarnel {

class AdConfig : public ConfigBehaviour {
  public:
    // Hands AndroidConfigs and a new adapter to AdManager and initialises it.
    void Configure() override;

    std::vector<AdvertisingConfigData> AndroidConfigs{AdvertisingConfigData{}};
    std::vector<AdvertisingConfigData> IOSConfigs;
};

}  // namespace tarnel
