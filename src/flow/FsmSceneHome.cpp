/*
 * Loads the title scene, shows a loading window meanwhile unless the machine came straight from
 * FsmInitGame, and closes that window after a further second.
 */
#include "flow/FsmSceneHome.h"

#include "engine/services/AssetService.h"
#include "engine/services/TypeName.h"
#include "engine/services/WindowManager.h"
#include "flow/FsmInitGame.h"
#include "ui/UILoadingWindow.h"

namespace tarnel {

void FsmSceneHome::OnEnter() {
    engine::ModuleRegistry::StartStepRoutine(Prepare());
}

engine::Task<void> FsmSceneHome::Prepare() {
    const bool fromInit = _machine->PreviousNode() == engine::TypeName<FsmInitGame>();
    auto& windows = engine::WindowManager::Get();
    if (!fromInit) co_await windows.OpenWindowAsync<UILoadingWindow>("UILoading");
    co_await engine::AssetService::Get().LoadSceneAsync("Card_Login");
    co_await engine::Delay{1.0};
    // Runs on both paths, so it is also called when this entry opened no loading window.
    windows.CloseWindow<UILoadingWindow>();
}

}  // namespace tarnel
