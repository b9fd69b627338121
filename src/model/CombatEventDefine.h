#pragma once
// The end of a run, announced to the combat window.
#include "model/EventDefineBase.h"

namespace tarnel {

struct CombatEventDefine {
    // Sent once the hero's death is saved; opens the death overview.
    class GameOver : public FieldlessEventMessage<GameOver> {};
    class PlayerDead : public FieldlessEventMessage<PlayerDead> {};
    // Nothing sends it; the combat window listens and ignores it.
    class ScoreChange : public engine::IEventMessage {
      public:
        static void SendEventMessage(int currentScores);
        int CurrentScores = 0;
    };
};

}  // namespace tarnel
