/*
 * Gives AdManager its configurations and an adapter before initialising it; without an AdManager
 * it does nothing.
 */
#include "flow/AdConfig.h"

#include <memory>

#include "services/AdManager.h"
#include "ui/DesktopAdService.h"

namespace tarnel {

void AdConfig::Configure() {
    AdManager* manager = AdManager::Instance();
    if (!manager) return;
    manager->configs = AndroidConfigs;
    manager->adServices.push_back(std::make_shared<DesktopAdService>());
    manager->InitAdServices();
}

}  // namespace tarnel
