#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../GameHarness.h"
#include "engine/core/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "player/CloudSaveConfig.h"
#include "player/CloudSaveManager.h"
#include "player/CloudTransfer.h"
#include "player/WebDavCloudSaveService.h"
#include "ui/SettingsCloudActions.h"

namespace tarnel::testing {
namespace {

TEST(CloudAddressTest, ALoggedAddressNeverCarriesItsCredentials) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://me:secret@cloud.example.org/dav/", "https://cloud.example.org/dav/"},
        {"https://me@cloud.example.org", "https://cloud.example.org"},
        {"http://127.0.0.1:8080/saves/", "http://127.0.0.1:8080/saves/"},
        // An "@" after the host belongs to the path.
        {"https://cloud.example.org/dav/a@b/", "https://cloud.example.org/dav/a@b/"},
        {"https://me:p@ss@cloud.example.org/x", "https://cloud.example.org/x"},
        {"file:///home/me/Sync/Tarnel", "file:///home/me/Sync/Tarnel"},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudTransfers::Redacted(c.url), c.shown) << c.url;
}

TEST(CloudAddressTest, TheStoredSettingsOrTheEnvironmentGiveTheServiceAndThePageNamesIt) {
    GameHarness game;
    ::unsetenv(WebDavSettings::UrlVariable);
    auto configure = [] {
        CloudSaveManager::Instance()->CloudSaveService.reset();
        engine::Node* node = engine::SceneManager::Get().Active().CreateRoot("GameConfig");
        node->AddComponent<CloudSaveConfig>()->Configure();
        node->Destroy();
    };
    configure();
    EXPECT_EQ(CloudSaveManager::Instance()->CloudSaveService, nullptr);
    EXPECT_EQ(SettingsCloudActions::CloudAddressText(), SettingsCloudActions::NoAddressText);

    engine::Prefs::Get().SetString(WebDavSettings::UrlSetting, "https://me:pw@dav.example.org/t/");
    configure();
    EXPECT_NE(CloudSaveManager::Instance()->CloudSaveService, nullptr);
    EXPECT_EQ(SettingsCloudActions::CloudAddressText(), "云存档：https://dav.example.org/t/");

    ::setenv(WebDavSettings::UrlVariable, "file:///srv/sync", 1);
    EXPECT_EQ(WebDavSettings::FromStoredSettings().url, "file:///srv/sync");
    ::unsetenv(WebDavSettings::UrlVariable);
}

}  // namespace
}  // namespace tarnel::testing
