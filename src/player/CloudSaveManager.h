#pragma once
// Copies the signed-in user's save file to a cloud store and back through
// its service. A download is written into the folder "cloud-download" first and replaces it
// only once it reads as a whole record; the replaced save becomes the backup.
// Without a service every upload and download ends with an error.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "engine/ui/Signal.h"
#include "model/MonoSingleton.h"
#include "player/ICloudSaveService.h"

namespace tarnel {

class CloudSaveManager : public MonoSingleton<CloudSaveManager> {
  public:
    // What the player is shown of one copy of the record.
    struct CopySummary {
        int32_t level = 0;
        int32_t layer = 0;
        engine::DateTime time;
    };
    struct Comparison {
        CopySummary local;
        std::optional<CopySummary> cloud;  // none when the cloud holds no copy
    };

    engine::Task<std::string> GetGameFilePath();
    // False when the store refused because the cloud copy changed meanwhile.
    engine::Task<bool> UploadGameData();
    // True when the cloud copy replaced the local save; false when there is
    // none. A copy that is not a record ends with an error and changes nothing.
    engine::Task<bool> DownloadGameData();
    // Fetches the cloud copy beside the save, for the player to choose.
    engine::Task<Comparison> CompareWithCloud();
    // Uploads over the cloud copy that CompareWithCloud fetched; false when
    // it changed once more since.
    engine::Task<bool> OverwriteCloudData();

    static constexpr double DefaultCoolDownMinutes = 10;

    double CoolDownTotalMinutes = DefaultCoolDownMinutes;
    std::string GameFileName = "Tarnel.dat";
    std::shared_ptr<ICloudSaveService> CloudSaveService;
    // Raised when an upload or a download ends: stored or applied, or not.
    engine::Signal<> OnUpdateSuccessAction;
    engine::Signal<> OnUpdateFailAction;
    engine::Signal<> OnDownloadSuccessAction;
    engine::Signal<> OnDownloadFailAction;

  private:
    ICloudSaveService& Service() const;
    engine::Task<bool> Upload();
    engine::Task<bool> Download();
    // Raises `success` when `transfer` ends true, `fail` when false or with an error.
    static engine::Task<bool> Reporting(engine::Task<bool> transfer, engine::Signal<>& success,
                                        engine::Signal<>& fail);
    // Downloads into the path's staging file; nullopt when the cloud holds no copy.
    engine::Task<std::optional<std::filesystem::path>> FetchBeside(const std::string& path);
    static CopySummary Summarize(const std::filesystem::path& file, int32_t level, int32_t layer);
    static engine::DateTime CurrentTime();
};

}  // namespace tarnel
