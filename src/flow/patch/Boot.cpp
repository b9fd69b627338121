/*
 * Registers and loads a scene built in code, whose one object starts the engine services on its
 * first update and then runs the content update with the given settings.
 */
#include "flow/patch/Boot.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "engine/services/ModuleRegistry.h"
#include "flow/patch/PatchManager.h"

namespace tarnel {

namespace {
constexpr const char* kBootScene = "SceneBoot";
constexpr int kAssetTimeSliceMs = 30;
}  // namespace

void Boot::OnCreate() {
    engine::Log::Info(
        engine::Format("资源系统运行模式：{0}", engine::PlayModeName(_settings.playMode)));
}

void Boot::Update(float) {
    if (_initialized) return;
    // Set before Init, so Init is not tried again on a later frame even if it throws, and
    // NextUpdate turns to Never.
    _initialized = true;
    Init();
}

void Boot::Init() {
    // The event bus needs no start: it exists from the first message on.
    engine::ModuleRegistry::Initialize();
    engine::AssetService::Get().Initialize();
    engine::AssetService::Get().SetTimeSlice(kAssetTimeSliceMs);
    engine::ModuleRegistry::CreateModule<PatchManager>()->Run(
        _settings.playMode, _settings.hostServerPath, _settings.gameVersion, _settings.sceneEnter);
}

void LoadBootScene(const BootSettings& settings) {
    // The settings are captured by value because the registered builder can outlive the caller's
    // reference.
    engine::PrefabRegistry::Get().RegisterScene(kBootScene, [settings](engine::Scene& scene) {
        scene.CreateRoot("Boot")->AddComponent<Boot>(settings);
    });
    engine::SceneManager::Get().LoadScene(kBootScene);
}

}  // namespace tarnel
