#pragma once
// The settings tab page: the rarity thresholds of the one-key and automatic
// sales, the sound, gain-tip and automatic pickup toggles, and the version,
// which a press turns into the player's user id and back. The controls show
// the record each time the page is shown and write every change at once.
// The log-out and cloud buttons are laid out here; what they do is given
// from outside through SetAccountActions. The prefab builds it inactive and
// wires it first, so its first activation is also its creation.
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

class UIPanelSettings : public engine::Component {
  public:
    // Node names of the account buttons, for whoever wires them.
    static constexpr const char* LogoutButtonName = "LogoutButton";
    static constexpr const char* UploadCloudButtonName = "UploadCloudButton";
    static constexpr const char* DownloadCloudButtonName = "DownloadCloudButton";

    // What the log-out and the two cloud buttons do; an empty action leaves
    // its button without effect.
    struct AccountActions {
        std::function<void()> logout;
        std::function<void()> uploadCloud;
        std::function<void()> downloadCloud;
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
    void SetAccountActions(AccountActions actions);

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
    bool showUserId = false;

  private:
    AccountActions _account;
};

}  // namespace tarnel
