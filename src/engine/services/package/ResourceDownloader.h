#pragma once
// Downloads a package's missing files: a number of transfers at a time, each
// file retried a few times. A file is written under a temporary name while
// its bytes are counted and hashed, and takes its final name only once its
// size and SHA-256 match the manifest; a transfer that runs past the
// declared size is cut. The transfers run on a background thread; the
// callbacks run on the main thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

struct DownloadItem {
    std::string name;  // the path in the manifest, for messages
    std::string url;
    int64_t size = 0;
    std::string sha256;
    std::filesystem::path target;
};

class ResourceDownloader {
  public:
    using ErrorCallback =
        std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressCallback = std::function<void(int totalCount, int currentCount,
                                                int64_t totalBytes, int64_t currentBytes)>;

    ResourceDownloader(std::vector<DownloadItem> items, std::filesystem::path tempFolder,
                       int concurrent, int retries);

    int TotalDownloadCount() const { return static_cast<int>(_items.size()); }
    int64_t TotalDownloadBytes() const;

    ErrorCallback onDownloadError;
    ProgressCallback onDownloadProgress;
    // Set by the package: runs before BeginDownload's task ends in success.
    std::function<void()> onDownloadSucceeded;

    // True once every file is in place. On failure the error callback has
    // run with the file that failed last; files already in place stay.
    Task<bool> BeginDownload();

    // Counters shared with the transfer thread.
    struct Progress {
        std::atomic<int> files{0};
        std::atomic<int64_t> bytes{0};
    };

  private:
    void ReportProgress(int& lastFiles, int64_t& lastBytes);

    std::vector<DownloadItem> _items;
    std::filesystem::path _tempFolder;
    int _concurrent;
    int _retries;
    std::shared_ptr<Progress> _progress = std::make_shared<Progress>();
};

}  // namespace engine
