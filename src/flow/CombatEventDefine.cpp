/*
 * Builds each combat message from the pawns or values at hand and sends it on the event bus. Names
 * and numbers are stored in the message, so it holds no pointer to a pawn.
 */
#include "flow/CombatEventDefine.h"

#include <algorithm>

#include "combat/Pawn.h"
#include "engine/core/Math.h"

namespace tarnel {

void CombatEventDefine::ScoreChange::SendEventMessage(int currentScores) {
    ScoreChange message;
    message.CurrentScores = currentScores;
    engine::EventBus::Send(message);
}

void CombatEventDefine::CriticalRoll::SendEventMessage(bool critical) {
    CriticalRoll message;
    message.critical = critical;
    engine::EventBus::Send(message);
}

void CombatEventDefine::Damage::SendEventMessage(const Pawn& striker, const Pawn& struck,
                                                 double damage, bool bySkill) {
    Damage message;
    message.heroStruck = dynamic_cast<const Hero*>(&struck) != nullptr;
    message.strikerName = striker.Name;
    // The rounding Pawn::TakeDamage applies.
    message.damage = std::max(0.0, engine::RoundHalfEven(damage));
    // Must be computed before the damage is applied, as it reads the current health. A blow of
    // 12.6 against 5 health reports damage 13 and healthLost 5; health already below zero gives 0.
    message.healthLost = std::min(message.damage, std::max(0.0, struck.Health()));
    message.bySkill = bySkill;
    engine::EventBus::Send(message);
}

void CombatEventDefine::Kill::SendEventMessage(const Pawn& killer, const Pawn& killed,
                                               bool bySkill) {
    Kill message;
    message.heroKilled = dynamic_cast<const Hero*>(&killed) != nullptr;
    message.killerName = killer.Name;
    message.bySkill = bySkill;
    engine::EventBus::Send(message);
}

}  // namespace tarnel
