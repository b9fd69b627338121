#pragma once
// The board scene with a live run. Entering it (again) loads "Card_Main" and
// builds a fresh room; leaving destroys the room.
#include <memory>

#include "engine/core/Task.h"
#include "engine/services/StateMachine.h"
#include "flow/CombatRoom.h"

namespace tarnel {

class FsmSceneGame : public engine::IStateNode {
  public:
    void OnCreate(engine::StateMachine*) override {}
    void OnEnter() override;
    void OnUpdate() override;
    engine::Due NextUpdate() const override;
    void OnExit() override;
    CombatRoom* Room() const { return _combatRoom.get(); }

  private:
    engine::Task<void> Prepare(int entry);
    std::shared_ptr<CombatRoom> _combatRoom;
    // Counts entries and exits, so a preparation outlived by its state stops.
    int _entry = 0;
};

}  // namespace tarnel
