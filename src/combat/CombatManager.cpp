/*
 * Runs a fight as a chain of beats scheduled on the pawns' arena. PlayAttackTarget rolls the
 * strikes of an exchange and schedules the opener's turn; TakeTurn spends a strike and schedules
 * the lunge, during which Blow and then AfterBlow are called. AfterBlow schedules another turn,
 * starts a new exchange or reports a death. Blow triggers the striker's OnAttack chain, whose
 * handlers below work out the damage and trigger the struck pawn's OnBeAttack chain in turn. The
 * damage must be worked out before the blow is passed on, and the dodge rolled before the damage
 * is taken.
 */
#include "combat/CombatManager.h"

#include <string>

#include "combat/Pawn.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tarnel {

namespace {
constexpr float kStunPause = 0.6666f;
constexpr float kStrikeBackPause = 0.3f;
// OnStunAction adds the stun under this source and LoseStunnedTurn removes it by the same one; if
// the two differed, the stun would stay on.
constexpr int32_t kStunSource = 0;

// Play detail is only written when the arena logs play and a trace reader
// listens: the lines are not built on every blow for no one.
bool TracesPlay(FightArena& arena) {
    return arena.LogsPlay() && engine::Log::Tracing();
}

void Pause(FightArena& arena, float seconds) {
    arena.Schedule({.kind = FightBeat::Kind::Pause, .seconds = seconds});
}

// A stunned pawn loses its strikes of this exchange and wakes up after a pause.
void LoseStunnedTurn(Pawn& pawn) {
    if (!pawn.IsStun()) return;
    pawn.attackCount = 0;
    pawn.GetStat(StatType::IsStun).RemoveAllModifiersFromSource(kStunSource);
    Pause(pawn.Arena(), kStunPause);
}

// The record's owner is the pawn whose chain runs, not necessarily the striker: for OnBeAttack and
// OnBeKill the struck or killed pawn is the owner and its opponent the target.
ActionStruct Record(ActionType type, Pawn& owner, Pawn& target, double value, engine::Vec3 forward,
                    bool flag) {
    ActionStruct a;
    a.actionType = type;
    a.owner = &owner;
    a.target = &target;
    a.value = value;
    a.vector3 = forward;
    a.boolValue = flag;
    return a;
}
}  // namespace

void CombatManager::PlayAttackTarget(const PawnPtr& first, const PawnPtr& second) {
    FightArena& arena = first->Arena();
    const engine::Vec3 dir = arena.Direction(*first, *second);
    // Both counts are rolled before stuns are looked at, so a stunned pawn still uses up its draw
    // from the generator.
    first->attackCount = GetAttackCount(arena.Random(), first->DoubleHit());
    second->attackCount = GetAttackCount(arena.Random(), second->DoubleHit());
    LoseStunnedTurn(*first);
    LoseStunnedTurn(*second);
    if (TracesPlay(arena))
        engine::Log::Trace("attackCount:" + std::to_string(first->attackCount) + "," +
                           std::to_string(second->attackCount));
    const bool firstIsFaster = first->AttackSpeed() >= second->AttackSpeed();
    const PawnPtr& preferred = firstIsFaster ? first : second;
    const PawnPtr& other = firstIsFaster ? second : first;
    // The slower pawn opens when the faster one has just lost its strikes to a stun.
    const PawnPtr* opener = preferred->attackCount > 0 ? &preferred
                            : other->attackCount > 0   ? &other
                                                       : nullptr;
    if (!opener) return;
    const PawnPtr& struck = *opener == first ? second : first;
    (*opener)->isFirstHand = true;
    struck->isFirstHand = false;
    // `dir` points from first to second, so it is reversed when second opens.
    PlayCheckAttackTarget(*opener, struck, *opener == first ? dir : dir * -1);
}

void CombatManager::PlayCheckAttackTarget(const PawnPtr& owner, const PawnPtr& target,
                                          engine::Vec3 attackForward) {
    owner->Arena().Schedule(
        {.kind = FightBeat::Kind::Turn, .strike = {owner, target, attackForward}});
}

void CombatManager::TakeTurn(const Strike& strike) {
    Pawn& owner = *strike.owner;
    // Checked when the beat plays rather than when it is scheduled, because the pawns' state can
    // change in between.
    if (!owner.IsAlive() || owner.attackCount <= 0) return;
    // Spent before the lunge, so AfterBlow sees the strikes left after this one.
    --owner.attackCount;
    owner.Arena().Schedule({.kind = FightBeat::Kind::Lunge, .strike = strike});
}

void CombatManager::Blow(const Strike& strike) {
    Pawn& owner = *strike.owner;
    // Told before the chain runs, so that listeners hear of the strike ahead of its crit, dodge or
    // hit.
    owner.Arena().Tell(
        {.kind = FightOutcomeKind::Strike, .actor = &owner, .target = strike.target.get()});
    // The value starts at 0; OnCalculateDamageAction fills it in before OnAttackAction hands it to
    // the struck pawn.
    owner.combatComponent->TriggerAllActions(
        ActionPointType::OnAttack,
        Record(ActionType::Damage, owner, *strike.target, 0, strike.forward, owner.isFirstHand));
}

void CombatManager::AfterBlow(const Strike& strike) {
    const PawnPtr& owner = strike.owner;
    const PawnPtr& target = strike.target;
    const bool ownerAlive = owner->IsAlive();
    const bool targetAlive = target->IsAlive();
    if (ownerAlive && targetAlive) {
        if (owner->attackCount > 0) {
            if (owner->IsStun()) {
                if (owner->Arena().LogsPlay()) engine::Log::Info("owner.IsStun");
                // The new exchange takes the stunned striker's remaining strikes and clears its
                // stun. The target goes first in the call and so wins a tie of attack speed.
                PlayAttackTarget(target, owner);
            } else {
                PlayCheckAttackTarget(owner, target, strike.forward);
            }
        } else if (target->attackCount > 0) {
            if (target->IsStun()) {
                if (owner->Arena().LogsPlay()) engine::Log::Info("target.IsStun");
                PlayAttackTarget(owner, target);
            } else {
                Pause(owner->Arena(), kStrikeBackPause);
                PlayCheckAttackTarget(target, owner, strike.forward * -1);
            }
        } else {
            Pause(owner->Arena(), kStrikeBackPause);
            // Both have used up their strikes. The pawn just struck is passed first, so with equal
            // speeds the opening changes sides.
            PlayAttackTarget(target, owner);
        }
    } else if (targetAlive) {
        // The striker fell during its own blow, so the kill goes to the target.
        NotifyKill(*target, *owner, strike.forward, false);
    } else {
        // Also reached when both are down: the striker then counts as the killer.
        NotifyKill(*owner, *target, strike.forward, false);
    }
}

void CombatManager::NotifyKill(Pawn& killer, Pawn& killed, engine::Vec3 forward, bool bySkill) {
    if (killed.isDeathNotified) return;
    // Set before the chains run, so a call for the same pawn from within them returns at once.
    killed.isDeathNotified = true;
    killer.Arena().Tell(
        {.kind = FightOutcomeKind::Kill, .actor = &killer, .target = &killed, .bySkill = bySkill});
    killer.combatComponent->TriggerAllActions(
        ActionPointType::OnKill, Record(ActionType::Normal, killer, killed, 0, forward, bySkill));
    killed.combatComponent->TriggerAllActions(
        ActionPointType::OnBeKill, Record(ActionType::Normal, killed, killer, 0, forward, bySkill));
}

std::optional<ActionStruct> CombatManager::OnCalculateDamageAction(ActionStruct a, AbilityStruct*) {
    Pawn& striker = *a.owner;
    if (!striker.IsAlive()) return std::nullopt;
    // A crit stat of 100 gives (1 - 100 / 200) * 1000 = 500, about an even chance.
    const bool crit = GetDivisionPercentTrue(striker.Arena().Random(), striker.Crit(), 100, 1000);
    const double attack = striker.Attack();
    const double defense = a.target->Defense();
    // The stat adds to a base of 1.5: at 100 a critical hit multiplies by 2.5. With attack 30 and
    // defense 10 a plain blow does 30 / 40 * 30 = 22.5, and that critical hit 56.25.
    const double multiplier = crit ? striker.CirtDamage() / 100 + 1.5 : 1;
    // No attack and no defense is no damage rather than 0 / 0.
    a.value = attack + defense > 0 ? attack / (attack + defense) * attack * multiplier : 0;
    if (crit) striker.Arena().Tell({.kind = FightOutcomeKind::Crit, .actor = &striker});
    return a;
}

// Swaps the roles for the struck pawn's chain and does not use that chain's result: the striker's
// record goes on unchanged, so the stun roll still follows a dodged blow.
std::optional<ActionStruct> CombatManager::OnAttackAction(ActionStruct a, AbilityStruct*) {
    if (!a.owner->IsAlive()) return std::nullopt;
    Pawn& struck = *a.target;
    // The struck pawn's record carries whether it did not open the exchange.
    struck.combatComponent->TriggerAllActions(
        ActionPointType::OnBeAttack,
        Record(ActionType::Damage, struck, *a.owner, a.value, a.vector3, !struck.isFirstHand));
    return a;
}

std::optional<ActionStruct> CombatManager::OnStunAction(ActionStruct a, AbilityStruct*) {
    Pawn& striker = *a.owner;
    if (!striker.IsAlive()) return std::nullopt;
    const double p = striker.StunPercent();
    const int r = striker.Arena().Random().Range(0, 1000);
    if (TracesPlay(striker.Arena())) engine::Log::Trace("StunPercent:" + engine::ToText(p));
    Pawn& struck = *a.target;
    // A stun percent of 15 becomes 150, so draws below 150 stun. The draw is made before the
    // struck pawn is known to be alive, which keeps the number of draws the same either way.
    if (p / 100 * 1000 > r && struck.IsAlive()) {
        struck.GetStat(StatType::IsStun).AddModifier(1, kStunSource, StatModType::Flat);
        struck.Arena().Tell({.kind = FightOutcomeKind::Stun,
                             .actor = &struck,
                             .at = a.vector3 * 0.2f,
                             .hasAt = true});
    }
    return a;
}

std::optional<ActionStruct> CombatManager::OnDodgeAction(ActionStruct a, AbilityStruct*) {
    Pawn& struck = *a.owner;
    if (!struck.IsAlive()) return std::nullopt;
    // The owner here is the pawn being hit. A dodge stat of 25 gives (1 - 100 / 125) * 1000 = 200,
    // a chance of about 20 %.
    if (GetDivisionPercentTrue(struck.Arena().Random(), struck.Dodge(), 100, 1000)) {
        struck.Arena().Tell({.kind = FightOutcomeKind::Dodge,
                             .actor = &struck,
                             .at = a.vector3 * 0.2f,
                             .hasAt = true});
        return std::nullopt;
    }
    return a;
}

std::optional<ActionStruct> CombatManager::OnBeAttackAction(ActionStruct a, AbilityStruct*) {
    // A blow without damage is neither told as a hit nor taken.
    if (a.value <= 0) return a;
    Pawn& struck = *a.owner;
    struck.Arena().Tell(
        {.kind = FightOutcomeKind::Hit, .actor = &struck, .target = a.target, .amount = a.value});
    // A death from this damage is picked up by AfterBlow, once the lunge has ended.
    struck.TakeDamage(a.value, a.vector3 * 0.15f);
    return a;
}

std::optional<ActionStruct> CombatManager::OnBeKillAction(ActionStruct a, AbilityStruct*) {
    Pawn& killed = *a.owner;
    if (dynamic_cast<Enemy*>(&killed)) {
        if (TracesPlay(killed.Arena())) engine::Log::Trace("EnemyDead");
        // boolValue is the bySkill flag that NotifyKill put in the record.
        killed.Arena().Tell({.kind = FightOutcomeKind::Loot,
                             .actor = &killed,
                             .target = a.target,
                             .bySkill = a.boolValue});
    } else if (dynamic_cast<Hero*>(&killed)) {
        killed.Arena().Tell(
            {.kind = FightOutcomeKind::HeroDeath, .actor = &killed, .target = a.target});
    }
    return a;
}

// For example, 5 of 20 at precision 1000 gives 250.
double CombatManager::GetPercent(double amount, double percent, int precision) {
    return amount / percent * precision;
}

bool CombatManager::GetPercentTrue(engine::Random& random, double amount, double percent,
                                   int precision) {
    return GetPercent(amount, percent, precision) > random.Range(0, precision);
}

double CombatManager::GetDivisionPercent(double amount, double percent, int precision) {
    // Grows with the amount but stays below precision: with percent 100 and precision 1000, an
    // amount of 100 gives 500 and 300 gives 750. An amount of 0 gives 0, which beats no draw from
    // 0 up.
    return (1 - percent / (amount + percent)) * precision;
}

bool CombatManager::GetDivisionPercentTrue(engine::Random& random, double amount, double percent,
                                           int precision) {
    return GetDivisionPercent(amount, percent, precision) > random.Range(0, precision);
}

int CombatManager::GetAttackCount(engine::Random& random, double doubleHit) {
    // With doubleHit 30, draws from 0 to 29 give two strikes.
    return random.Range(0, 100) < doubleHit ? 2 : 1;
}

}  // namespace tarnel
