/*
 * Groups the update's message types in a struct used only as a scope. Types with data derive from
 * engine::IEventMessage and declare their own static SendEventMessage, which fills the public
 * fields; those without data derive from FieldlessEventMessage, giving themselves as the template
 * argument.
 */
#pragma once
// Progress and failures of the content update, shown by the start-up window.
#include <cstdint>
#include <string>

#include "model/EventDefineBase.h"

namespace tarnel {

struct PatchEventDefine {
    class PatchStatesChange : public engine::IEventMessage {
      public:
        static void SendEventMessage(const std::string& tips);
        std::string Tips;
    };
    // Carries no reason: a receiver learns from the type alone which step failed.
    class InitializeFailed : public FieldlessEventMessage<InitializeFailed> {};
    class PackageVersionUpdateFailed : public FieldlessEventMessage<PackageVersionUpdateFailed> {};
    class PatchManifestUpdateFailed : public FieldlessEventMessage<PatchManifestUpdateFailed> {};
    class FoundUpdateFiles : public engine::IEventMessage {
      public:
        static void SendEventMessage(int totalCount, int64_t totalSizeBytes);
        int TotalCount = 0;
        int64_t TotalSizeBytes = 0;
    };
    class DownloadProgressUpdate : public engine::IEventMessage {
      public:
        static void SendEventMessage(int totalDownloadCount, int currentDownloadCount,
                                     int64_t totalDownloadSizeBytes,
                                     int64_t currentDownloadSizeBytes);
        // The totals start at 0 and are sent unchecked, so a receiver that computes a ratio has to
        // handle a zero total.
        int TotalDownloadCount = 0;
        int CurrentDownloadCount = 0;
        int64_t TotalDownloadSizeBytes = 0;
        int64_t CurrentDownloadSizeBytes = 0;
    };
    class WebFileDownloadFailed : public engine::IEventMessage {
      public:
        static void SendEventMessage(const std::string& fileName, const std::string& error);
        std::string FileName;
        std::string Error;
    };
};

}  // namespace tarnel
