/*
 * Each SendEventMessage builds its message as a local object, copies the arguments into the fields
 * and passes it to engine::EventBus::Send. Nothing is validated or kept here, so the values arrive
 * as the caller gave them.
 */
#include "model/PatchEventDefine.h"

namespace tarnel {

void PatchEventDefine::PatchStatesChange::SendEventMessage(const std::string& tips) {
    PatchStatesChange message;
    message.Tips = tips;
    engine::EventBus::Send(message);
}

// The byte total is 64-bit because an update may exceed 2147483647 bytes, the limit of a 32-bit
// int.
void PatchEventDefine::FoundUpdateFiles::SendEventMessage(int totalCount, int64_t totalSizeBytes) {
    FoundUpdateFiles message;
    message.TotalCount = totalCount;
    message.TotalSizeBytes = totalSizeBytes;
    engine::EventBus::Send(message);
}

// Total comes before current in both pairs. Swapped arguments of one pair have the same type and
// would still compile.
void PatchEventDefine::DownloadProgressUpdate::SendEventMessage(int totalDownloadCount,
                                                                int currentDownloadCount,
                                                                int64_t totalDownloadSizeBytes,
                                                                int64_t currentDownloadSizeBytes) {
    DownloadProgressUpdate message;
    message.TotalDownloadCount = totalDownloadCount;
    message.CurrentDownloadCount = currentDownloadCount;
    message.TotalDownloadSizeBytes = totalDownloadSizeBytes;
    message.CurrentDownloadSizeBytes = currentDownloadSizeBytes;
    engine::EventBus::Send(message);
}

void PatchEventDefine::WebFileDownloadFailed::SendEventMessage(const std::string& fileName,
                                                               const std::string& error) {
    WebFileDownloadFailed message;
    message.FileName = fileName;
    message.Error = error;
    engine::EventBus::Send(message);
}

}  // namespace tarnel
