/*
 * Owns the game's state machine along with the lifetime of the player data and energy modules.
 * Creation makes those two modules, Run adds the listeners and states and starts at FsmInitGame,
 * and from then on updates are passed to the machine while messages switch its state.
 */
#include "flow/GameManager.h"

#include "engine/core/Log.h"
#include "flow/FsmInitGame.h"
#include "flow/FsmSceneGame.h"
#include "flow/FsmSceneHome.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"

namespace tarnel {

void GameManager::OnCreate(const std::any&) {
    auto* data = engine::ModuleRegistry::CreateModule<GameDataManager>();
    data->SetTellPlayer(
        [](std::string_view tip) { UIEventDefine::ShowTips::SendEventMessage(std::string(tip)); });
    engine::ModuleRegistry::CreateModule<EnergyManager>();
}

void GameManager::OnUpdate() {
    // Between OnCreate and Run there is no machine, so the update has nothing to do and NextUpdate
    // answers Never.
    if (_machine) _machine->Update();
}

engine::Due GameManager::NextUpdate() const {
    return _machine ? _machine->NextUpdate() : engine::Due::Never();
}

void GameManager::OnDestroy() {
    // The registered handlers capture `this`, so they must not outlast the module.
    _eventGroup.RemoveAllListener();
    engine::ModuleRegistry::DestroyModule<GameDataManager>();
    engine::ModuleRegistry::DestroyModule<EnergyManager>();
}

void GameManager::Run() {
    // A second run would replace the live machine and register both listeners again, handling each
    // message twice.
    if (_isRun) {
        engine::Log::Warning("GameManager is already running");
        return;
    }
    _isRun = true;
    auto handler = [this](const engine::IEventMessage& m) { OnHandleEventMessage(m); };
    _eventGroup.AddListener<SceneEventDefine::ChangeToHomeScene>(handler);
    _eventGroup.AddListener<SceneEventDefine::ChangeToGameScene>(handler);
    engine::Log::Info("开启游戏流程...");
    _machine = std::make_unique<engine::StateMachine>(this);
    _machine->AddNode<FsmInitGame>();
    _machine->AddNode<FsmSceneHome>();
    _machine->AddNode<FsmSceneGame>();
    _machine->Run<FsmInitGame>();
}

void GameManager::OnHandleEventMessage(const engine::IEventMessage& message) {
    // The message's dynamic type picks the state; a message of another type changes nothing.
    if (dynamic_cast<const SceneEventDefine::ChangeToHomeScene*>(&message))
        _machine->ChangeState<FsmSceneHome>();
    else if (dynamic_cast<const SceneEventDefine::ChangeToGameScene*>(&message))
        _machine->ChangeState<FsmSceneGame>();
}

}  // namespace tarnel
