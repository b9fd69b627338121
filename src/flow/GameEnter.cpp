/*
 * Starts the game-flow module on first use and afterwards steers it by sending scene messages.
 */
#include "flow/GameEnter.h"

#include "engine/core/Log.h"
#include "engine/services/ModuleRegistry.h"
#include "flow/GameManager.h"
#include "model/SceneEventDefine.h"

namespace tarnel {

void GameEnter::StartGame() {
    engine::Log::Info("StartGame!!!!!");
    EnterGameFlow();
}

void GameEnter::EnterGameFlow() {
    if (engine::ModuleRegistry::Contains<GameManager>()) {
        SceneEventDefine::ChangeToGameScene::SendEventMessage();
        return;
    }
    // Creating the module builds no state machine; Run does that and registers the listeners which
    // the messages above rely on.
    engine::ModuleRegistry::CreateModule<GameManager>()->Run();
}

void GameEnter::EndGame() {
    engine::Log::Info("EndGame!!!!!");
    SceneEventDefine::ChangeToHomeScene::SendEventMessage();
}

}  // namespace tarnel
