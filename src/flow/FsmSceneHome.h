#pragma once
// The home scene: the title screen with its start button.
#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/StateMachine.h"

namespace tarnel {

class FsmSceneHome : public engine::IStateNode {
  public:
    void OnCreate(engine::StateMachine* machine) override { _machine = machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    engine::Due NextUpdate() const override { return engine::Due::Never(); }
    void OnExit() override {}

  private:
    engine::Task<void> Prepare();
    engine::StateMachine* _machine = nullptr;
};

}  // namespace tarnel
