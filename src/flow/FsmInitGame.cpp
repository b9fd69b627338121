/*
 * Builds the UI canvas that stays across scene loads, sets up the window manager on its "Desktop"
 * node, prepares the object pool and then moves the state machine on to the board.
 */
#include "flow/FsmInitGame.h"

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "engine/services/AssetService.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/WindowManager.h"
#include "flow/FsmSceneGame.h"
#include "ui/UIManagerWindow.h"

namespace tarnel {

void FsmInitGame::OnEnter() {
    engine::ModuleRegistry::StartStepRoutine(Prepare());
}

engine::Task<void> FsmInitGame::Prepare() {
    auto handle = engine::AssetService::Get().LoadAssetAsync("UICanvas");
    co_await handle;
    engine::Node* canvas = handle.InstantiateSync();
    handle.Release();
    if (!canvas) throw std::runtime_error("UICanvas could not be built");
    engine::Node* desktop = canvas->Find("Desktop");
    // The canvas must survive here because the next state loads another scene.
    engine::SceneManager::Get().DontDestroyOnLoad(canvas);
    engine::WindowManager::Get().Initialize(desktop);
    engine::ObjectPool::Initialize();
    // Awaited so that this window is open before FsmSceneGame starts opening its loading window.
    co_await engine::WindowManager::Get().OpenWindowAsync<UIManagerWindow>("UIManager");
    _machine->ChangeState<FsmSceneGame>();
}

}  // namespace tarnel
