#pragma once
// Resolves a fight between the hero and an enemy. A fight is a series of
// exchanges; in each, both pawns get one or two strikes and the faster one
// opens. The rules run on the pawns alone: each step schedules the next as a
// beat of the pawns' arena (FightArena), which plays the beats one after
// another at the fight's pace and hears every outcome. On the board the
// beats are the animation queue's sequences; a simulated fight plays them
// on a clock of its own. The module keeps no state: a fight lives in the
// two pawns (attackCount, isFirstHand, stats) and the scheduled beats.
#include <memory>
#include <optional>

#include "combat/AbilityStruct.h"
#include "combat/ActionStruct.h"
#include "combat/FightArena.h"
#include "engine/core/Math.h"
#include "engine/services/ModuleRegistry.h"

namespace engine {
class Random;
}

namespace tarnel {

class Pawn;

class CombatManager : public engine::IModule {
  public:
    using PawnPtr = std::shared_ptr<Pawn>;

    // One exchange; `first` wins ties of attack speed.
    static void PlayAttackTarget(const PawnPtr& first, const PawnPtr& second);
    // Schedules the turn of one strike of `owner` on `target`.
    static void PlayCheckAttackTarget(const PawnPtr& owner, const PawnPtr& target,
                                      engine::Vec3 attackForward);
    // The strike's turn: a striker that is down or has no strike left lets
    // it pass; otherwise it spends one and lunges.
    static void TakeTurn(const Strike& strike);
    // The blow lands: the striker's OnAttack chain.
    static void Blow(const Strike& strike);
    // What follows a blow: another strike, the other's strike back, a new
    // exchange, or the kill.
    static void AfterBlow(const Strike& strike);

    // Tells both pawns of a kill: the killer's OnKill, then the killed pawn's
    // OnBeKill. A pawn is told of its death once; later calls for it do
    // nothing, so a pawn killed by a skill during a blow drops its loot once.
    // `bySkill` marks a kill by skill damage (no automatic pickup).
    static void NotifyKill(Pawn& killer, Pawn& killed, engine::Vec3 forward, bool bySkill);

    // The basic rules every combat component registers (source 0).
    // OnAttack, order -20: the blow's damage, with the critical-hit roll.
    static std::optional<ActionStruct> OnCalculateDamageAction(ActionStruct a, AbilityStruct*);
    // OnAttack, order 0: the struck pawn's OnBeAttack chain receives the blow.
    static std::optional<ActionStruct> OnAttackAction(ActionStruct a, AbilityStruct*);
    // OnAttack, order 10: the stun roll.
    static std::optional<ActionStruct> OnStunAction(ActionStruct a, AbilityStruct*);
    // OnBeAttack, order -10: the dodge roll; a dodge cancels the blow.
    static std::optional<ActionStruct> OnDodgeAction(ActionStruct a, AbilityStruct*);
    // OnBeAttack, order 0: the struck pawn takes the damage.
    static std::optional<ActionStruct> OnBeAttackAction(ActionStruct a, AbilityStruct*);
    // OnBeKill, order 0: an enemy leaves its loot, the hero falls (both told to the arena).
    static std::optional<ActionStruct> OnBeKillAction(ActionStruct a, AbilityStruct*);

    // amount / percent * precision.
    static double GetPercent(double amount, double percent, int precision);
    // The chances draw from the fighting pawns' arena generator.
    static bool GetPercentTrue(engine::Random& random, double amount, double percent,
                               int precision);
    // (1 - percent / (amount + percent)) * precision: a stat s gives s / (s + 100).
    static double GetDivisionPercent(double amount, double percent, int precision);
    static bool GetDivisionPercentTrue(engine::Random& random, double amount, double percent,
                                       int precision);
    // 2 with a chance of doubleHit %, else 1.
    static int GetAttackCount(engine::Random& random, double doubleHit);
};

}  // namespace tarnel
