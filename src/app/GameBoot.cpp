#include "app/GameBoot.h"

#include "board/BoardScene.h"
#include "board/CardPrefab.h"
#include "board/EffectPrefabs.h"
#include "board/SoundLibrary.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "flow/AdConfig.h"
#include "flow/LoginConfig.h"
#include "flow/patch/PatchWindowPrefab.h"
#include "player/CloudSaveConfig.h"
#include "player/GameConfig.h"
#include "player/GameDataConfig.h"
#include "ui/UILogin.h"
#include "ui/WindowPrefabs.h"

namespace tarnel {

namespace {
void LoadCatalogues() {
    engine::SpriteCatalog::Get().Load();
    engine::Text::SetInlineSprite(engine::SpriteCatalog::Get().Find("UI/Coin"));
    SoundLibrary::Get().Load();
}
}  // namespace

void RegisterGameContent() {
    LoadCatalogues();
    RegisterCardPrefab();
    RegisterEffectPrefabs();
    RegisterBoardScene();
    RegisterWindowPrefabs();
    RegisterPatchWindow();
    engine::PrefabRegistry::Get().RegisterScene(BootSettings{}.sceneEnter, [](engine::Scene&) {
        // The content update may have brought new catalogues.
        LoadCatalogues();
        StartGameFlow();
    });
}

void RunConfiguration() {
    // The entry scene's configuration object: the components first, then the
    // object that runs every one of them once per process.
    engine::Node* config = engine::SceneManager::Get().Active().CreateRoot("GameConfig");
    config->AddComponent<GameDataConfig>()->textAssets = GameDataConfig::ReadContentTables();
    config->AddComponent<CloudSaveConfig>();
    config->AddComponent<AdConfig>();
    config->AddComponent<LoginConfig>()->useGameManager = true;
    config->AddComponent<GameConfig>();
}

void BootGame(const BootSettings& settings) {
    LoadBootScene(settings);
}

void StartGameFlow() {
    RunConfiguration();
    // The sign-in screen enters the game flow once the player is signed in.
    engine::SceneManager::Get().Active().AddRoot(BuildLoginScreen());
}

}  // namespace tarnel
