/*
 * Runs the cloud transfers as coroutines. UploadGameData and DownloadGameData wrap the private
 * Upload and Download in Reporting, which raises the matching signal. Each transfer takes its path
 * from GetGameFilePath, which asks LoginManager for the user id and waits for queued saves.
 * Download and CompareWithCloud both stage the cloud copy through FetchBeside and remove it when
 * they end. OverwriteCloudData is meant to follow CompareWithCloud and goes through the normal
 * upload.
 */
#include "player/CloudSaveManager.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "player/SaveFile.h"
#include "player/SaveFormat.h"
#include "player/TimeManager.h"
#include "services/LoginManager.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {
constexpr const char* StagingFolder = "cloud-download";

// Removes the staging file however the operation ends.
struct StagingFile {
    fs::path path;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program during unwinding.
    ~StagingFile() {
        std::error_code ec;
        fs::remove(path, ec);
    }
};

engine::DateTime ModificationTime(const fs::path& file) {
    std::error_code ec;
    auto written = fs::last_write_time(file, ec);
    if (ec) return {};
    auto system = std::chrono::file_clock::to_sys(written);
    return engine::DateTime::FromUnix(
        std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count());
}
}  // namespace

ICloudSaveService& CloudSaveManager::Service() const {
    if (!CloudSaveService) throw std::runtime_error("No cloud save service is configured");
    return *CloudSaveService;
}

// Falls back to the device clock when TimeManager is already destroyed and Instance() gives null.
engine::DateTime CloudSaveManager::CurrentTime() {
    TimeManager* time = TimeManager::Instance();
    return time ? time->GetCurrentTime() : engine::DateTime::Now();
}

engine::Task<std::string> CloudSaveManager::GetGameFilePath() {
    LoginManager* login = LoginManager::Instance();
    if (!login) throw std::runtime_error("No login manager to name the save file");
    std::string userId = co_await login->GetUserId();
    // The file is read or replaced next: the queued saves land first.
    engine::DiskWriter::Get().Wait();
    co_return (engine::DataFolder::Path() / (SaveFile::FileNameOfId(userId) + "_" + GameFileName))
        .string();
}

// Raises the signal before rethrowing, so listeners hear of a failure even though the caller also
// gets the error. The signals are held by reference and must outlive the transfer.
engine::Task<bool> CloudSaveManager::Reporting(engine::Task<bool> transfer,
                                               engine::Signal<>& success, engine::Signal<>& fail) {
    bool done = false;
    try {
        done = co_await transfer;
    } catch (...) {
        fail.Invoke();
        throw;
    }
    (done ? success : fail).Invoke();
    co_return done;
}

engine::Task<bool> CloudSaveManager::UploadGameData() {
    return Reporting(Upload(), OnUpdateSuccessAction, OnUpdateFailAction);
}

engine::Task<bool> CloudSaveManager::DownloadGameData() {
    return Reporting(Download(), OnDownloadSuccessAction, OnDownloadFailAction);
}

engine::Task<bool> CloudSaveManager::Upload() {
    // The reference is held across both awaits, so CloudSaveService must keep this service until
    // the upload ends.
    ICloudSaveService& service = Service();
    std::string path = co_await GetGameFilePath();
    // One reading of the clock serves all three arguments, so they name the same moment.
    engine::DateTime now = CurrentTime();
    co_return co_await service.UploadGameData(path, now.ToString(), now.ToString(), now);
}

engine::Task<std::optional<fs::path>> CloudSaveManager::FetchBeside(const std::string& path) {
    // Same file name, other folder: the service names the cloud copy after the file.
    fs::path staged = fs::path(path).parent_path() / StagingFolder / fs::path(path).filename();
    std::error_code ec;
    fs::create_directories(staged.parent_path(), ec);
    if (!co_await Service().DownloadGameData(staged.string())) co_return std::nullopt;
    co_return staged;
}

engine::Task<bool> CloudSaveManager::Download() {
    std::string path = co_await GetGameFilePath();
    auto staged = co_await FetchBeside(path);
    if (!staged) co_return false;
    // Declared before the reads and the write, so the staged copy is also removed when one of them
    // throws.
    StagingFile cleanup{*staged};
    SaveFile saves(fs::path(path).parent_path());
    std::string error;
    std::optional<GameUserData> record = saves.ReadForeignFile(*staged, error);
    if (!record) throw std::runtime_error("The cloud copy is not a save: " + error);
    if (!saves.WriteRecordFile(path, SerializeGameUserData(*record)))
        throw std::runtime_error("The cloud copy could not replace " + path);
    // Comes after the write: if reading or replacing fails, the service is not told to keep this
    // version.
    Service().KeepDownloadedVersion();
    engine::Log::Info("Cloud save: the cloud copy replaced the local save");
    co_return true;
}

engine::Task<CloudSaveManager::Comparison> CloudSaveManager::CompareWithCloud() {
    std::string path = co_await GetGameFilePath();
    SaveFile saves(fs::path(path).parent_path());
    std::string error;
    std::optional<GameUserData> local = saves.ReadForeignFile(path, error);
    if (!local) throw std::runtime_error("The local save cannot be read: " + error);
    // The local summary is made first because it is the whole answer when the cloud holds no copy.
    Comparison comparison{Summarize(path, local->level, local->enemy_level), std::nullopt};
    auto staged = co_await FetchBeside(path);
    if (!staged) co_return comparison;
    StagingFile cleanup{*staged};
    std::optional<GameUserData> cloud = saves.ReadForeignFile(*staged, error);
    // A damaged cloud copy is still one the player may choose to replace.
    comparison.cloud =
        cloud ? Summarize(*staged, cloud->level, cloud->enemy_level) : Summarize(*staged, 0, 0);
    co_return comparison;
}

engine::Task<bool> CloudSaveManager::OverwriteCloudData() {
    // Must precede the upload it applies to. Going through UploadGameData keeps the update signals
    // working.
    Service().OverwriteNextUpload();
    co_return co_await UploadGameData();
}

// The callers pass enemy_level as the layer. The time comes from the file itself, so a staged copy
// must still exist here.
CloudSaveManager::CopySummary CloudSaveManager::Summarize(const fs::path& file, int32_t level,
                                                          int32_t layer) {
    return {level, layer, ModificationTime(file)};
}

}  // namespace tarnel
