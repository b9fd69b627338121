/*
 * Carries the player's log-out, upload and download from button press to final tip. A press on
 * upload or download sends a question, and the confirming answer starts a coroutine that checks
 * the cool-down, marks a transfer as running and talks to CloudSaveManager. An upload refused
 * because the cloud copy changed leads through AskToOverwrite to a second question, whose answer
 * re-enters Send with overwrite set. Exceptions during a transfer end in Send or Download as a log
 * entry and a failure tip.
 */
#include "ui/SettingsCloudActions.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/ModuleRegistry.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/CloudSaveManager.h"
#include "player/CloudTransfer.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"
#include "player/WebDavCloudSaveService.h"
#include "services/LoginManager.h"

namespace tarnel {

namespace {
void Tip(const std::string& text) {
    UIEventDefine::ShowTips::SendEventMessage(text);
}

// Throws instead of returning null, so that inside the try blocks of Send and Download a missing
// manager ends in the failure tip like any other error.
CloudSaveManager& Cloud() {
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    if (!cloud) throw std::runtime_error("CloudSaveManager is not available");
    return *cloud;
}

// One cloud transfer at a time: a second one started meanwhile would race
// the first and find the cloud changed by it.
bool transferring = false;
// Lives in the coroutine's frame, so the flag is cleared on each way out: a normal return, an
// early co_return or an exception.
struct Transferring {
    Transferring() { transferring = true; }
    ~Transferring() { transferring = false; }
};

// Runs `step` when the confirming button was pressed; any other button does nothing.
std::function<void(const std::string&)> OnConfirmed(engine::Task<void> (*step)()) {
    return [step](const std::string& button) {
        if (button == SettingsCloudActions::ConfirmButton) step().Forget();
    };
}
}  // namespace

engine::Task<void> SettingsCloudActions::OnLogoutAction() {
    // Saving comes first, while the player is still signed in.
    co_await SaveRecordNow();
    if (LoginManager* login = LoginManager::Instance()) co_await login->Logout();
}

engine::Task<void> SettingsCloudActions::SaveRecordNow() {
    if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())
        co_await data->SaveGameUserData(true);
}

// Without a TimeManager or a stored time under `key` there is no cool-down to wait for. With
// `minutes` at 1, a stamp 30 seconds old gives 0.5 and refuses, while one 60 seconds old lets the
// action through. A running transfer refuses whatever the stamp says.
bool SettingsCloudActions::CoolingDown(const char* key, double minutes) {
    TimeManager* time = TimeManager::Instance();
    auto seconds = time ? time->GetNowTimeSpan(key) : std::nullopt;
    if (!transferring && (!seconds || *seconds / 60 >= minutes)) return false;
    Tip(TooOftenTip);
    return true;
}

// The time is stamped on success alone, so a failed upload can be tried again at once.
void SettingsCloudActions::TellUploaded() {
    Tip(UploadDoneTip);
    if (TimeManager* time = TimeManager::Instance())
        time->SaveDateTime(TimeManager::UploadCloudDataTime);
}

void SettingsCloudActions::OnUploadCloudAction() {
    UIEventDefine::Confirm::SendEventMessage(UploadQuestion, OnConfirmed(Upload), 2);
}

engine::Task<void> SettingsCloudActions::Upload() {
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    if (CoolingDown(TimeManager::UploadCloudDataTime,
                    cloud ? cloud->CoolDownTotalMinutes : CloudSaveManager::DefaultCoolDownMinutes))
        co_return;
    co_await Send(false);
}

// Ends once the question is sent; the answer arrives later through the callback. The
// `transferring` mark held by Send is therefore released when Send returns, not when the player
// decides.
engine::Task<void> SettingsCloudActions::AskToOverwrite() {
    CloudSaveManager::Comparison both = co_await Cloud().CompareWithCloud();
    auto describe = [](const CloudSaveManager::CopySummary& copy) {
        return engine::Format(CopyText, copy.level, copy.layer, copy.time.ToString());
    };
    // The cloud copy may also have been deleted since.
    const std::string cloud = both.cloud ? describe(*both.cloud) : NoCopyText;
    UIEventDefine::Confirm::SendEventMessage(
        engine::Format(ConflictQuestion, cloud, describe(both.local)), OnConfirmed(Overwrite), 2);
}

engine::Task<void> SettingsCloudActions::Overwrite() {
    // Another transfer may have started while the question was open. The cool-down is not asked
    // again, since this continues an upload that already passed it.
    if (transferring) co_return;
    co_await Send(true);
}

engine::Task<void> SettingsCloudActions::Send(bool overwrite) {
    Transferring busy;
    std::string error;
    try {
        bool sent = false;
        if (overwrite) {
            sent = co_await Cloud().OverwriteCloudData();
        } else {
            // Writes the current record before it is uploaded. The overwrite branch has no save of
            // its own, because its question is reached through an upload that made one.
            co_await SaveRecordNow();
            sent = co_await Cloud().UploadGameData();
        }
        if (sent) {
            TellUploaded();
            co_return;
        }
        // The cloud copy changed since (or again while the player chose): ask about that one.
        co_await AskToOverwrite();
        co_return;
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine::Log::Error(error);
    Tip(UploadFailTip);
}

void SettingsCloudActions::OnDownloadCloudAction() {
    UIEventDefine::Confirm::SendEventMessage(DownloadQuestion, OnConfirmed(Download), 2);
}

engine::Task<void> SettingsCloudActions::Download() {
    std::string error;
    try {
        if (CoolingDown(TimeManager::DownLoadCloudDataTime, DownloadCoolDownMinutes)) co_return;
        // Must follow the CoolingDown check, which would otherwise see this very transfer as
        // running and refuse it.
        Transferring busy;
        if (!co_await Cloud().DownloadGameData()) {
            Tip(NoCloudCopyTip);
            co_return;
        }
        if (TimeManager* time = TimeManager::Instance())
            time->SaveDateTime(TimeManager::DownLoadCloudDataTime);
        // The record in memory is the one just replaced; read the downloaded
        // one now, so no later save writes the old record over it.
        if (auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>())
            co_await data->LoadGameUserData();
        // Sent after the reload, so the home scene is entered with the downloaded record in
        // memory.
        SceneEventDefine::ChangeToHomeScene::SendEventMessage();
        co_return;
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine::Log::Error(error);
    Tip(DownloadFailTip);
}

engine::Task<std::string> SettingsCloudActions::UserId() {
    LoginManager* login = LoginManager::Instance();
    if (!login) throw std::runtime_error("LoginManager is not available");
    co_return co_await login->GetUserId();
}

// The address goes through Redacted before it is shown, as the settings url may carry credentials.
std::string SettingsCloudActions::CloudAddressText() {
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    if (!cloud || !cloud->CloudSaveService) return NoAddressText;
    return "云存档：" + CloudTransfers::Redacted(WebDavSettings::FromStoredSettings().url);
}

}  // namespace tarnel
