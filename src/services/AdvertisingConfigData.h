#pragma once
// One advertising network's settings: the operator's ids at the network and
// the least time between two rewarded videos.
#include <string>

namespace tarnel {

struct AdvertisingConfigData {
    std::string appID;
    std::string openScreenId;
    std::string rewardAdId;
    std::string fullScreenId;
    std::string bannerId;
    float rewardAdCoolDown = 120;
};

}  // namespace tarnel
