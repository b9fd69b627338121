#pragma once
// The content update at start-up: a state machine that initialises the
// package "DefaultPackage", asks the content server for its newest version,
// updates the manifest, downloads what is missing and then loads the entry
// scene. Every failure waits in its state for the player's retry, which
// arrives as one of the five user messages.
#include <memory>
#include <string>

#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/StateMachine.h"
#include "engine/services/package/AssetPackage.h"

namespace tarnel {

class PatchManager : public engine::IModule {
  public:
    static constexpr const char* PackageName = "DefaultPackage";

    void OnUpdate() override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;

    void Run(engine::PlayMode playMode, std::string hostServerPath, std::string gameVersion,
             std::string sceneEnter);
    // Raises std::logic_error for a message other than the five retries.
    void OnHandleEventMessage(const engine::IEventMessage& message);

    const std::string& SceneEnter() const { return _sceneEnter; }
    // The server folder of this platform's package:
    // HostServerPath + "PC/DefaultPackage/" + GameVersion.
    std::string HostAddress() const;
    engine::PackageParameters InitializeParameters() const;
    // The package, made by the initialisation state.
    engine::AssetPackage& Package() const;

    // Set by the states.
    std::string PackageVersion;
    std::unique_ptr<engine::ResourceDownloader> Downloader;

  private:
    bool _isRun = false;
    engine::PlayMode _playMode = engine::PlayMode::Offline;
    std::string _hostServerPath, _gameVersion, _sceneEnter;
    engine::EventGroup _eventGroup;
    std::unique_ptr<engine::StateMachine> _machine;
};

}  // namespace tarnel
