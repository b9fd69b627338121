#pragma once
// What the settings page's log-out, upload and download buttons do: each
// cloud transfer waits for the player's confirmation, then for its
// cool-down, and ends with a tip. An upload that the store refuses because
// another machine uploaded meanwhile asks, with both copies side by side,
// whether to overwrite; nothing is overwritten without that answer.
#include <string>

#include "engine/core/Task.h"

namespace tarnel {

class SettingsCloudActions {
  public:
    static constexpr const char* ConfirmButton = "GreenButton";
    static constexpr const char* UploadQuestion =
        "是否将本地存档<color=#ff0000>保存</color>到云端？";
    static constexpr const char* DownloadQuestion =
        "是否将云端存档<color=#ff0000>覆盖</color>到本地？";
    static constexpr const char* ConflictQuestion =
        "云端存档已被其他设备更新\n云端：{0}\n本地：{1}\n是否用本地存档<color=#ff0000>覆盖</"
        "color>云端？";
    static constexpr const char* CopyText = "{0}级 第{1}层 {2}";
    static constexpr const char* NoCopyText = "没有存档";
    static constexpr const char* TooOftenTip = "操作过于频繁，请稍后再试";
    static constexpr const char* UploadDoneTip = "云端保存成功";
    static constexpr const char* UploadFailTip = "云端保存失败，请检查网络";
    static constexpr const char* DownloadFailTip = "云端读取失败，请检查网络";
    static constexpr const char* NoCloudCopyTip = "云端没有存档";
    static constexpr const char* NoAddressText =
        "未设置云存档：prefs.json 的 CloudSaveUrl 或 TARNEL_CLOUD_URL";
    static constexpr double DownloadCoolDownMinutes = 1;

    // Saves the record, then signs out.
    static engine::Task<void> OnLogoutAction();
    static void OnUploadCloudAction();
    static void OnDownloadCloudAction();
    // The signed-in player's id, for the version button.
    static engine::Task<std::string> UserId();
    // The cloud address in use (without credentials), or where to set one.
    static std::string CloudAddressText();

  private:
    static engine::Task<void> Upload();
    static engine::Task<void> AskToOverwrite();
    static engine::Task<void> Overwrite();
    // Sends the record, over whatever the cloud holds when `overwrite`; a
    // refusal because the cloud copy changed asks whether to overwrite it.
    static engine::Task<void> Send(bool overwrite);
    static engine::Task<void> Download();
    // True, with the tip, while the cool-down since `key` runs or another transfer does.
    static bool CoolingDown(const char* key, double minutes);
    static engine::Task<void> SaveRecordNow();
    static void TellUploaded();
};

}  // namespace tarnel
