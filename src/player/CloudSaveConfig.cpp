/*
 * Copies the cool-down and file name into CloudSaveManager, then gives it a WebDAV service built
 * from the stored settings.
 */
#include "player/CloudSaveConfig.h"

#include <memory>

#include "engine/core/Log.h"
#include "player/CloudSaveManager.h"
#include "player/WebDavCloudSaveService.h"

namespace tarnel {

void CloudSaveConfig::Configure() {
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (!manager) return;
    manager->CoolDownTotalMinutes = CoolDownTotalMinutes;
    manager->GameFileName = GameFileName;
    WebDavSettings settings = WebDavSettings::FromStoredSettings();
    // Returning here leaves the manager's CloudSaveService as it was; the two values above are
    // already applied.
    if (settings.url.empty()) {
        engine::Log::Info("Cloud save: no address configured");
        return;
    }
    manager->CloudSaveService = std::make_shared<WebDavCloudSaveService>(std::move(settings));
}

}  // namespace tarnel
