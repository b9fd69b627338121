/*
 * Connects the settings controls to the player's record. Enabling the page copies the stored
 * values into the controls without notifying and then adds the listeners; disabling removes them,
 * so a hidden page reacts to nothing. A change runs as a task nobody waits for, which stores the
 * new value through the data module. The account buttons call functions supplied from outside, and
 * the version button switches its label between the version and the user id.
 */
#include "ui/UIPanelSettings.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/services/AssetService.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
// The drop-downs hold "off" at index 0, then Common to Mythic.
int32_t ThresholdOf(int index) {
    // "Off" at index 0 is stored as -1 and Common at index 1 as 0. IndexOf is the exact inverse,
    // and the two must change together or a saved choice would come back as its neighbour.
    return index - 1;
}

int IndexOf(int32_t threshold) {
    return threshold + 1;
}

void BindClick(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void Unbind(engine::Button* button) {
    // Removes every listener on the control, not just this page's, so other code should not add
    // its own to these controls. The same holds for the two overloads below.
    if (button) button->onClick.RemoveAllListeners();
}

void Unbind(engine::Toggle* toggle) {
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
}

void Unbind(engine::Dropdown* dropdown) {
    if (dropdown) dropdown->onValueChanged.RemoveAllListeners();
}

// Turns a handler that returns a task into a plain listener. The listener owns the handler, and
// the task is let go because the control cannot wait for it.
void BindToggle(engine::Toggle* toggle, std::function<engine::Task<void>(bool)> handler) {
    if (toggle)
        toggle->onValueChanged.AddListener(
            [handler = std::move(handler)](bool value) { handler(value).Forget(); });
}

void BindDropdown(engine::Dropdown* dropdown, std::function<engine::Task<void>(int)> handler) {
    if (dropdown)
        dropdown->onValueChanged.AddListener(
            [handler = std::move(handler)](int index) { handler(index).Forget(); });
}
}  // namespace

std::string UIPanelSettings::VersionText() {
    // Starts from a std::string so that the parts are joined as text: "v", the program's version,
    // "_" and the version of the asset package.
    return std::string("v") + TARNEL_VERSION + "_" + engine::AssetService::Get().PackageVersion();
}

// The values go in before the listeners, so filling the controls cannot be taken for the player's
// own input and saved back.
void UIPanelSettings::OnEnable() {
    if (versionText) versionText->SetText(VersionText());
    UpdateSettingValues();
    AddSettingListeners();
}

void UIPanelSettings::OnDisable() {
    RemoveSettingListeners();
}

// Without a live record the controls keep what they show. Each control is optional.
void UIPanelSettings::UpdateSettingValues() {
    GameUserData* record = GameDataManager::LiveRecord();
    if (!record) return;
    if (oneKeySaleDropdown)
        oneKeySaleDropdown->SetValueWithoutNotify(IndexOf(record->one_key_sell));
    if (autoSaleDropdown) autoSaleDropdown->SetValueWithoutNotify(IndexOf(record->auto_sell));
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(record->sound_toggle);
    if (tipsToggle) tipsToggle->SetIsOnWithoutNotify(record->tips_toggle);
    if (autoPickToggle) autoPickToggle->SetIsOnWithoutNotify(record->auto_pick);
}

// Adds to whatever is already there, so each call must be matched by RemoveSettingListeners;
// otherwise one press would run its action twice after the page is reopened. The lambdas are not
// coroutines themselves: they only pass on the task of a member function, so no running task
// depends on a lambda's captures.
void UIPanelSettings::AddSettingListeners() {
    BindDropdown(oneKeySaleDropdown, [this](int index) { return OnOneKeySaleAction(index); });
    BindDropdown(autoSaleDropdown, [this](int index) { return OnAutoSaleAction(index); });
    BindToggle(soundToggle, [this](bool value) { return OnSoundToggleAction(value); });
    BindToggle(tipsToggle, [this](bool value) { return OnTipsToggleAction(value); });
    BindToggle(autoPickToggle, [this](bool value) { return OnAutoPickAction(value); });
    // Looked up when pressed, so actions given later still count.
    BindClick(logoutButton, [this] {
        // An action that has not been supplied makes the press do nothing.
        if (_account.logout) _account.logout();
    });
    BindClick(uploadCloudButton, [this] {
        if (_account.uploadCloud) _account.uploadCloud();
    });
    BindClick(downloadCloudButton, [this] {
        if (_account.downloadCloud) _account.downloadCloud();
    });
    BindClick(versionButton, [this] { OnVersionAction().Forget(); });
}

// Has to name every control bound in AddSettingListeners. One left out would keep its listener
// while the page is hidden and gain a second at the next activation.
void UIPanelSettings::RemoveSettingListeners() {
    Unbind(oneKeySaleDropdown);
    Unbind(autoSaleDropdown);
    Unbind(soundToggle);
    Unbind(tipsToggle);
    Unbind(autoPickToggle);
    Unbind(logoutButton);
    Unbind(uploadCloudButton);
    Unbind(downloadCloudButton);
    Unbind(versionButton);
}

engine::Task<void> UIPanelSettings::OnOneKeySaleAction(int index) {
    // Without the module or its record the choice is dropped. The index is turned into a threshold
    // here, so the data module never sees positions in the drop-down.
    if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
        data && data->gameUserData())
        co_await data->ChangeOneKeySale(ThresholdOf(index));
}

engine::Task<void> UIPanelSettings::OnAutoSaleAction(int index) {
    if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
        data && data->gameUserData())
        co_await data->ChangeAutoSale(ThresholdOf(index));
}

// An ordinary function that hands on the task from SaveToggle, so the sounds stop during the call
// itself, before any saving. Turning sound on only stores the setting.
engine::Task<void> UIPanelSettings::OnSoundToggleAction(bool value) {
    // Clips already sounding stop too, not only the ones to come.
    if (!value)
        if (engine::Engine* current = engine::Engine::Current()) current->GetAudio().StopAll();
    return SaveToggle(&GameUserData::sound_toggle, value);
}

engine::Task<void> UIPanelSettings::OnTipsToggleAction(bool value) {
    return SaveToggle(&GameUserData::tips_toggle, value);
}

engine::Task<void> UIPanelSettings::OnAutoPickAction(bool value) {
    return SaveToggle(&GameUserData::auto_pick, value);
}

// Takes a pointer to the member, so the three switches share one path. The record is changed
// before the save is awaited, so code reading it meanwhile already sees the new value.
engine::Task<void> UIPanelSettings::SaveToggle(bool GameUserData::*field, bool value) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) co_return;
    (*data->gameUserData()).*field = value;
    co_await data->SaveGameUserData(false);
}

engine::Task<void> UIPanelSettings::OnVersionAction() {
    // Going back to the version needs no lookup and finishes at once; only showing the id has to
    // wait.
    if (showUserId) {
        if (versionText) versionText->SetText(VersionText());
        showUserId = false;
        co_return;
    }
    // The page may be destroyed while the id is being fetched. The handle is a local copy that can
    // be tested after the wait, before any member is touched.
    engine::NodeHandle self = GetNode()->Handle();
    engine::Task<std::string> asking = UserId();
    const std::string userId = co_await asking;
    if (!self) co_return;
    if (versionText) versionText->SetText(userId);
    showUserId = true;
}

// The account's own lookup takes precedence when one is supplied; otherwise the data module is
// asked. With neither, the result is an empty string and the label goes blank.
engine::Task<std::string> UIPanelSettings::UserId() const {
    // Tasks bound first: GCC 12 mishandles temporaries inside co_await.
    if (_account.userId) {
        engine::Task<std::string> asking = _account.userId();
        co_return co_await asking;
    }
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data) co_return std::string();
    engine::Task<std::string> asking = data->GetUserId();
    co_return co_await asking;
}

}  // namespace tarnel
