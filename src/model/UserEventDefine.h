/*
 * Declares requests without data: each class passes itself to FieldlessEventMessage as the
 * template argument, which keeps the base classes distinct, and the message type alone says which
 * step to run.
 */
#pragma once
// The player's retries from the content-update message boxes.
#include "model/EventDefineBase.h"

namespace tarnel {

struct UserEventDefine {
    class UserTryInitialize : public FieldlessEventMessage<UserTryInitialize> {};
    class UserBeginDownloadWebFiles : public FieldlessEventMessage<UserBeginDownloadWebFiles> {};
    class UserTryUpdatePackageVersion : public FieldlessEventMessage<UserTryUpdatePackageVersion> {
    };
    class UserTryUpdatePatchManifest : public FieldlessEventMessage<UserTryUpdatePatchManifest> {};
    class UserTryDownloadWebFiles : public FieldlessEventMessage<UserTryDownloadWebFiles> {};
};

}  // namespace tarnel
