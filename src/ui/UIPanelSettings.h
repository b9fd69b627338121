#pragma once
// The settings tab page: the rarity thresholds of the one-key and automatic
// sales, the sound, gain-tip and automatic pickup toggles, and the version,
// which a press turns into the player's user id and back. The controls show
// the record each time the page is shown, before their handlers are bound,
// so showing the page writes nothing; every change is written at once.
// The log-out and cloud buttons are laid out here; what they do comes from
// outside through SetAccountActions.
#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class Text;
class Toggle;
}  // namespace engine

namespace tarnel {

class GameUserData;

class UIPanelSettings final : public engine::Component {
  public:
    // Node names of the account buttons, for whoever wires them.
    static constexpr const char* LogoutButtonName = "LogoutButton";
    static constexpr const char* UploadCloudButtonName = "UploadCloudButton";
    static constexpr const char* DownloadCloudButtonName = "DownloadCloudButton";

    // What the account buttons do, and whose id the version button shows. An
    // empty action leaves its button without effect; without a user id source
    // the record's own is shown.
    struct AccountActions {
        std::function<void()> logout;
        std::function<void()> uploadCloud;
        std::function<void()> downloadCloud;
        std::function<engine::Task<std::string>()> userId;
    };

    void OnEnable() override;
    void OnDisable() override;

    engine::Task<void> OnOneKeySaleAction(int index);
    engine::Task<void> OnAutoSaleAction(int index);
    engine::Task<void> OnSoundToggleAction(bool value);
    engine::Task<void> OnTipsToggleAction(bool value);
    engine::Task<void> OnAutoPickAction(bool value);
    engine::Task<void> OnVersionAction();
    void UpdateSettingValues();
    void AddSettingListeners();
    void RemoveSettingListeners();
    void SetAccountActions(AccountActions actions) { _account = std::move(actions); }
    // "v" + application version + "_" + the content package version.
    static std::string VersionText();

    engine::Dropdown* oneKeySaleDropdown = nullptr;
    engine::Dropdown* autoSaleDropdown = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* tipsToggle = nullptr;
    engine::Toggle* autoPickToggle = nullptr;
    engine::Button* logoutButton = nullptr;
    engine::Button* uploadCloudButton = nullptr;
    engine::Button* downloadCloudButton = nullptr;
    engine::Button* versionButton = nullptr;
    engine::Text* versionText = nullptr;
    // Kept while the page is hidden: the next press shows the version again.
    bool showUserId = false;

  private:
    // Writes one toggle into the record and marks it for saving.
    engine::Task<void> SaveToggle(bool GameUserData::*field, bool value);
    engine::Task<std::string> UserId() const;

    AccountActions _account;
};

}  // namespace tarnel
