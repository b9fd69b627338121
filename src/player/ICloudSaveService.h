#pragma once
// A cloud store for the save file. A transfer that cannot be made (no
// network, refused credentials, a server error) ends with an error; the
// results below are the answers of a store that was reached.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

namespace tarnel {

class ICloudSaveService {
  public:
    virtual ~ICloudSaveService() = default;
    // True when stored; false when the store refused it because the cloud
    // copy changed since this game last uploaded or kept a download.
    virtual engine::Task<bool> UploadGameData(std::string gameFilePath, std::string name,
                                              std::string summary, engine::DateTime modifiedAt) = 0;
    // True when a cloud copy existed and was written to the path, carrying
    // the cloud copy's time as its modification time.
    virtual engine::Task<bool> DownloadGameData(std::string gameFilePath) = 0;
    // The copy the last download fetched became the local record.
    virtual void KeepDownloadedVersion() {}
    // The next upload may replace the copy the last download fetched (and only that one).
    virtual void OverwriteNextUpload() {}
};

}  // namespace tarnel
