#pragma once
// The cloud-save configuration of the entry scene: the upload cool-down and
// the save file's name for CloudSaveManager, and the WebDAV service when an
// address is configured (stored settings or environment, see
// WebDavCloudSaveService). Without one every upload and download fails.
#include <string>

#include "player/GameConfig.h"

namespace tarnel {

class CloudSaveConfig : public ConfigBehaviour {
  public:
    void Configure() override;

    double CoolDownTotalMinutes = 10;
    std::string GameFileName = "Tarnel.dat";
};

}  // namespace tarnel
