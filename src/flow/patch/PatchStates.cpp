/*
 * Carries out the steps of the content update, one state per step. Most OnEnter methods announce
 * the step and start a coroutine that does the work and, on success, changes to the next state.
 * Results needed later, the version and the downloader, are kept in the owning PatchManager. When
 * a request fails, the coroutine logs it, sends a failure message and ends without a state change,
 * leaving the machine where it is until a user message moves it.
 */
#include "flow/patch/PatchStates.h"

#include <any>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/AssetService.h"
#include "engine/services/ModuleRegistry.h"
#include "flow/patch/PatchManager.h"
#include "flow/patch/PatchWindow.h"
#include "model/PatchEventDefine.h"

namespace tarnel {

namespace {
constexpr double kInitializeWait = 1.0;
constexpr double kStepWait = 0.5;
constexpr long kRequestTimeoutSeconds = 60;
constexpr int kDownloadsAtOnce = 10;
constexpr int kDownloadRetries = 3;
}  // namespace

// The cast needs the exact type stored by PatchManager::Run; with another owner type it throws
// std::bad_any_cast.
PatchManager& FsmPatchNode::Owner() const {
    return *std::any_cast<PatchManager*>(_machine->Owner());
}

void FsmPatchPrepare::OnEnter() {
    // The window is created before FsmInitialize sends the first progress message.
    PatchWindow::Instantiate();
    _machine->ChangeState<FsmInitialize>();
}

void FsmInitialize::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("初始化资源包！");
    engine::ModuleRegistry::StartStepRoutine(InitPackage());
}

engine::Task<void> FsmInitialize::InitPackage() {
    co_await engine::Delay{kInitializeWait};
    auto& assets = engine::AssetService::Get();
    // A retry enters this state again, so a package left from an earlier attempt is kept and just
    // initialised once more.
    if (!assets.TryGetPackage(PatchManager::PackageName))
        assets.SetDefaultPackage(assets.CreatePackage(PatchManager::PackageName));
    engine::PackageResult result =
        co_await Owner().Package().InitializeAsync(Owner().InitializeParameters());
    if (result.ok) {
        _machine->ChangeState<FsmUpdateVersion>();
        co_return;
    }
    engine::Log::Warning(result.error);
    PatchEventDefine::InitializeFailed::SendEventMessage();
}

void FsmUpdateVersion::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("获取最新的资源版本 !");
    engine::ModuleRegistry::StartStepRoutine(UpdateVersion());
}

engine::Task<void> FsmUpdateVersion::UpdateVersion() {
    co_await engine::Delay{kStepWait};
    engine::PackageResult result =
        co_await Owner().Package().RequestPackageVersionAsync(kRequestTimeoutSeconds);
    if (result.ok) {
        // Stored before the state change because FsmUpdateManifest reads it from the owner to know
        // which manifest to fetch.
        Owner().PackageVersion = result.version;
        engine::Log::Info("获取的版本号：" + result.version);
        _machine->ChangeState<FsmUpdateManifest>();
        co_return;
    }
    engine::Log::Warning(result.error);
    PatchEventDefine::PackageVersionUpdateFailed::SendEventMessage();
}

void FsmUpdateManifest::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("更新资源清单！");
    engine::ModuleRegistry::StartStepRoutine(UpdateManifest());
}

engine::Task<void> FsmUpdateManifest::UpdateManifest() {
    co_await engine::Delay{kStepWait};
    engine::PackageResult result = co_await Owner().Package().UpdatePackageManifestAsync(
        Owner().PackageVersion, kRequestTimeoutSeconds);
    if (result.ok) {
        _machine->ChangeState<FsmCreateDownloader>();
        co_return;
    }
    engine::Log::Warning(result.error);
    PatchEventDefine::PatchManifestUpdateFailed::SendEventMessage();
}

void FsmCreateDownloader::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("创建补丁下载器！");
    engine::ModuleRegistry::StartStepRoutine(CreateDownloader());
}

engine::Task<void> FsmCreateDownloader::CreateDownloader() {
    co_await engine::Delay{kStepWait};
    PatchManager& owner = Owner();
    // The owner keeps the downloader since FsmDownloadFiles uses it after this coroutine has
    // ended. On a retry the assignment destroys the previous one.
    owner.Downloader = owner.Package().CreateResourceDownloader(kDownloadsAtOnce, kDownloadRetries);
    const int count = owner.Downloader->TotalDownloadCount();
    // With nothing to fetch the machine moves on by itself. Otherwise it stays here after
    // reporting the count and size, and UserBeginDownloadWebFiles starts the download.
    if (count == 0) {
        engine::Log::Info("Not found any download files !");
        _machine->ChangeState<FsmDownloadOver>();
        co_return;
    }
    engine::Log::Info(engine::Format("Found total {0} files that need download ！", count));
    PatchEventDefine::FoundUpdateFiles::SendEventMessage(count,
                                                         owner.Downloader->TotalDownloadBytes());
}

void FsmDownloadFiles::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("开始下载补丁文件！");
    engine::ModuleRegistry::StartStepRoutine(BeginDownload());
}

engine::Task<void> FsmDownloadFiles::BeginDownload() {
    engine::ResourceDownloader* downloader = Owner().Downloader.get();
    // The pointer is null if the begin message arrives before FsmCreateDownloader has made a
    // downloader; nothing is downloaded then.
    if (!downloader) co_return;
    // Both callbacks are set before BeginDownload, so early errors and progress are reported too.
    // They capture nothing and so do not depend on this state.
    downloader->onDownloadError = [](const std::string& fileName, const std::string& error) {
        engine::Log::Warning("Failed to download " + fileName + ": " + error);
        PatchEventDefine::WebFileDownloadFailed::SendEventMessage(fileName, error);
    };
    downloader->onDownloadProgress = [](int totalCount, int currentCount, int64_t totalBytes,
                                        int64_t currentBytes) {
        PatchEventDefine::DownloadProgressUpdate::SendEventMessage(totalCount, currentCount,
                                                                   totalBytes, currentBytes);
    };
    // A false result changes no state; UserTryDownloadWebFiles can then lead back to
    // FsmCreateDownloader.
    if (co_await downloader->BeginDownload()) _machine->ChangeState<FsmPatchDone>();
}

void FsmDownloadOver::OnEnter() {
    // Does no work of its own and passes straight on to cache clearing.
    _machine->ChangeState<FsmClearCache>();
}

void FsmClearCache::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("清理未使用的缓存文件！");
    engine::ModuleRegistry::StartStepRoutine(ClearCache());
}

engine::Task<void> FsmClearCache::ClearCache() {
    engine::PackageResult result = co_await Owner().Package().ClearUnusedCacheFilesAsync();
    // A failed cleanup is logged and the update goes on: leftover files are no reason to keep the
    // player out.
    if (!result.ok) engine::Log::Warning(result.error);
    _machine->ChangeState<FsmPatchDone>();
}

void FsmPatchDone::OnEnter() {
    engine::ModuleRegistry::StartStepRoutine(EnterGame());
}

engine::Task<void> FsmPatchDone::EnterGame() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("进入游戏！");
    // The entry scene's name is the one handed to PatchManager::Run, which comes from the boot
    // settings.
    co_await engine::AssetService::Get().LoadSceneAsync(Owner().SceneEnter());
}

}  // namespace tarnel
