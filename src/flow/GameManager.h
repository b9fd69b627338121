#pragma once
// The game-flow module: one state machine with the init, home and game
// states. Scene changes arrive only as the two scene messages; changing to
// the current state re-enters it, which is how the board reloads.
#include <memory>

#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/StateMachine.h"

namespace tarnel {

class GameManager : public engine::IModule {
  public:
    void OnCreate(const std::any& createParam) override;
    void OnUpdate() override;
    engine::Due NextUpdate() const override;
    void OnDestroy() override;

    void Run();
    void OnHandleEventMessage(const engine::IEventMessage& message);
    engine::StateMachine* Machine() const { return _machine.get(); }

  private:
    bool _isRun = false;
    engine::EventGroup _eventGroup;
    std::unique_ptr<engine::StateMachine> _machine;
};

}  // namespace tarnel
