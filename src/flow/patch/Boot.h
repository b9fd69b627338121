#pragma once
// The boot scene's object: it starts the engine services and the content
// update, which loads the entry scene when it is done.
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/package/AssetPackage.h"

namespace tarnel {

struct BootSettings {
    engine::PlayMode playMode = engine::PlayMode::Offline;
    // The content server's base address; used in host mode only.
    std::string hostServerPath;
    // The content version folder on the server.
    std::string gameVersion = "Demo";
    std::string sceneEnter = "SceneEnter";
};

class Boot : public engine::Component {
  public:
    explicit Boot(BootSettings settings) : _settings(std::move(settings)) {}

    void OnCreate() override;
    // The first frame runs Init: this platform asks for no tracking permission.
    void Update(float dt) override;
    engine::Due NextUpdate() const override {
        return _initialized ? engine::Due::Never() : engine::Due::Now();
    }
    void Init();

  private:
    BootSettings _settings;
    bool _initialized = false;
};

// Replaces the active scene with the boot scene.
void LoadBootScene(const BootSettings& settings);

}  // namespace tarnel
