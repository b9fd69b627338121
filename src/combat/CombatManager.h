#pragma once
// Resolves a fight between the hero and an enemy. A fight is a series of
// exchanges; in each, both pawns get one or two strikes and the faster one
// opens. Every strike is a sequence of the board's animation queue, so the
// fight goes one blow at a time. The module keeps no state: a fight lives in
// the two pawns (attackCount, isFirstHand, stats) and the queued closures.
#include <memory>
#include <optional>

#include "combat/AbilityStruct.h"
#include "combat/ActionStruct.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/services/ModuleRegistry.h"

namespace tarnel {

class Enemy;
class Hero;
class Item;
class Weapon;
class Pawn;

class CombatManager : public engine::IModule {
  public:
    using PawnPtr = std::shared_ptr<Pawn>;

    // Fights the enemy, or opens it when its card is the chest.
    void PlayBattleEntities(const std::shared_ptr<Hero>& hero, const std::shared_ptr<Enemy>& enemy);
    // One exchange; `first` wins ties of attack speed.
    static void PlayAttackTarget(const PawnPtr& first, const PawnPtr& second);
    // Queues one strike of `owner` on `target`.
    static void PlayCheckAttackTarget(const PawnPtr& owner, const PawnPtr& target,
                                      engine::Vec3 attackForward);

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
    // OnBeKill, order 0: loot and experience for an enemy, the death sequence for the hero.
    static std::optional<ActionStruct> OnBeKillAction(ActionStruct a, AbilityStruct*);

    // Applies a board item by its effect name; started and not awaited, its
    // later steps run as the record's operations complete. Defined in
    // CombatManager_Items.cpp.
    static engine::Task<void> ConsumeItem(std::shared_ptr<Hero> hero, std::shared_ptr<Item> item);
    // Takes the weapon when it beats the hero's; a hero without one takes any
    // weapon that does damage.
    static void GrabWeapon(const std::shared_ptr<Hero>& hero,
                           const std::shared_ptr<Weapon>& weapon);
    static void ShowChoseSkillUI() {}

    // amount / percent * precision.
    static double GetPercent(double amount, double percent, int precision);
    static bool GetPercentTrue(double amount, double percent, int precision);
    // (1 - percent / (amount + percent)) * precision: a stat s gives s / (s + 100).
    static double GetDivisionPercent(double amount, double percent, int precision);
    static bool GetDivisionPercentTrue(double amount, double percent, int precision);
    // 2 with a chance of doubleHit %, else 1.
    static int GetAttackCount(double doubleHit);
};

}  // namespace tarnel
