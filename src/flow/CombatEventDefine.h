#pragma once
// The end of a run, announced to the combat window, and what a fight does,
// announced to the run's story.
#include <string>

#include "flow/EventDefineBase.h"

namespace tarnel {

class Pawn;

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
    // A blow's critical-hit roll; the next Damage that is not by a skill is that blow's.
    class CriticalRoll : public engine::IEventMessage {
      public:
        static void SendEventMessage(bool critical);
        bool critical = false;
    };
    // Sent just before `struck` takes the damage of a blow or of a skill.
    class Damage : public engine::IEventMessage {
      public:
        static void SendEventMessage(const Pawn& striker, const Pawn& struck, double damage,
                                     bool bySkill);
        bool heroStruck = false;
        std::string strikerName;
        // As the damage text shows it (rounded), and the health it takes away.
        double damage = 0;
        double healthLost = 0;
        bool bySkill = false;
    };
    // A kill, announced once for each killed pawn.
    class Kill : public engine::IEventMessage {
      public:
        static void SendEventMessage(const Pawn& killer, const Pawn& killed, bool bySkill);
        bool heroKilled = false;
        std::string killerName;
        bool bySkill = false;
    };
};

}  // namespace tarnel
