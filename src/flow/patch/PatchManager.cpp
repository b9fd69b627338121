/*
 * Holds the settings and shared results of the content update and drives its state machine. Run
 * stores the settings, registers the retry listeners, adds the states and starts the first one.
 * The states reach back through the machine's owner for the package, the version and the
 * downloader, while user messages move the machine to the state that should run again.
 */
#include "flow/patch/PatchManager.h"

#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/AssetService.h"
#include "engine/services/TypeName.h"
#include "flow/patch/PatchStates.h"
#include "model/UserEventDefine.h"

namespace tarnel {

namespace {
// Chosen at compile time: builds for anything but Android use the PC folder. The trailing slash
// lets HostAddress append the version directly.
const char* PlatformFolder() {
#if defined(__ANDROID__)
    return "Android/DefaultPackage/";
#else
    return "PC/DefaultPackage/";
#endif
}
}  // namespace

void PatchManager::OnUpdate() {
    if (_machine) _machine->Update();
}

engine::Due PatchManager::NextUpdate() const {
    return _machine ? _machine->NextUpdate() : engine::Due::Never();
}

void PatchManager::OnDestroy() {
    // The handlers capture `this`, so they are removed before the module goes away.
    _eventGroup.RemoveAllListener();
}

void PatchManager::Run(engine::PlayMode playMode, std::string hostServerPath,
                       std::string gameVersion, std::string sceneEnter) {
    if (_isRun) {
        engine::Log::Warning("PatchManager is already running");
        return;
    }
    // The settings are stored before the machine starts, because the states read them through
    // InitializeParameters and SceneEnter.
    _playMode = playMode;
    _hostServerPath = std::move(hostServerPath);
    _gameVersion = std::move(gameVersion);
    _sceneEnter = std::move(sceneEnter);
    _isRun = true;
    auto handler = [this](const engine::IEventMessage& m) { OnHandleEventMessage(m); };
    _eventGroup.AddListener<UserEventDefine::UserTryInitialize>(handler);
    _eventGroup.AddListener<UserEventDefine::UserBeginDownloadWebFiles>(handler);
    _eventGroup.AddListener<UserEventDefine::UserTryUpdatePackageVersion>(handler);
    _eventGroup.AddListener<UserEventDefine::UserTryUpdatePatchManifest>(handler);
    _eventGroup.AddListener<UserEventDefine::UserTryDownloadWebFiles>(handler);
    engine::Log::Info("开启补丁更新流程...");
    // The owner is passed as a PatchManager pointer, the exact type that FsmPatchNode::Owner casts
    // back to.
    _machine = std::make_unique<engine::StateMachine>(this);
    // The states are added before Run because FsmPatchPrepare changes to FsmInitialize as soon as
    // it is entered.
    _machine->AddNode<FsmPatchPrepare>();
    _machine->AddNode<FsmInitialize>();
    _machine->AddNode<FsmUpdateVersion>();
    _machine->AddNode<FsmUpdateManifest>();
    _machine->AddNode<FsmCreateDownloader>();
    _machine->AddNode<FsmDownloadFiles>();
    _machine->AddNode<FsmDownloadOver>();
    _machine->AddNode<FsmClearCache>();
    _machine->AddNode<FsmPatchDone>();
    _machine->Run<FsmPatchPrepare>();
}

void PatchManager::OnHandleEventMessage(const engine::IEventMessage& message) {
    // A retry after a failed download goes to FsmCreateDownloader rather than FsmDownloadFiles, so
    // a new downloader is made instead of using the failed one again.
    if (dynamic_cast<const UserEventDefine::UserTryInitialize*>(&message))
        _machine->ChangeState<FsmInitialize>();
    else if (dynamic_cast<const UserEventDefine::UserBeginDownloadWebFiles*>(&message))
        _machine->ChangeState<FsmDownloadFiles>();
    else if (dynamic_cast<const UserEventDefine::UserTryUpdatePackageVersion*>(&message))
        _machine->ChangeState<FsmUpdateVersion>();
    else if (dynamic_cast<const UserEventDefine::UserTryUpdatePatchManifest*>(&message))
        _machine->ChangeState<FsmUpdateManifest>();
    else if (dynamic_cast<const UserEventDefine::UserTryDownloadWebFiles*>(&message))
        _machine->ChangeState<FsmCreateDownloader>();
    else
        throw std::logic_error("Not implemented : " + engine::DemangledTypeName(typeid(message)));
}

std::string PatchManager::HostAddress() const {
    // With version "Demo" on PC, "host" gives "host/PC/DefaultPackage/Demo" and "host?path=" gives
    // "host?path=PC/DefaultPackage/Demo". An empty base gets no slash and leaves a relative path.
    std::string base = _hostServerPath;
    // An address that ends in a query ("...?path=") takes the folder as it is.
    if (!base.empty() && base.back() != '/' && base.back() != '=') base += '/';
    return base + PlatformFolder() + _gameVersion;
}

// The values fill the result by position, so their order must match the fields of
// PackageParameters. The host address is built in every play mode.
engine::PackageParameters PatchManager::InitializeParameters() const {
    return {_playMode, engine::DataFolder::ContentPath(), engine::DataFolder::ContentManifestPath(),
            engine::DataFolder::Path() / "cache" / PackageName, HostAddress()};
}

engine::AssetPackage& PatchManager::Package() const {
    return engine::AssetService::Get().CreatePackage(PackageName);
}

}  // namespace tarnel
