/*
 * Turns the state of two pawns into a list of numbers that can be compared and hashed to a seed,
 * and averages the results of repeated simulated fights.
 */
#include "combat/FightOdds.h"

#include <bit>

#include "combat/FightSimulator.h"
#include "combat/Pawn.h"

namespace tarnel {

OddsKey OddsKey::Of(const Pawn& hero, const Pawn& enemy) {
    OddsKey key;
    key.Add(hero);
    key.Add(enemy);
    return key;
}

void OddsKey::Add(const Pawn& pawn) {
    _values.push_back(pawn.Health());
    _values.push_back(pawn.Level);
    const CombatComponent* combat = pawn.combatComponent.get();
    if (!combat) return;
    // The map's key order makes equal stats give equal lists. The type goes in beside its value,
    // so even an empty stat created by GetStat changes the key.
    for (const auto& [type, stat] : combat->stats.combatStatDic) {
        _values.push_back(static_cast<double>(type));
        _values.push_back(stat.Value());
    }
    for (const auto& [id, ability] : combat->abilityStructDictionary) {
        _values.push_back(id);
        _values.push_back(ability.amount);
        _values.push_back(ability.value);
    }
}

uint64_t OddsKey::Seed() const {
    // FNV-1a over the values' bits.
    uint64_t hash = 1469598103934665603ull;
    for (double v : _values) {
        hash ^= std::bit_cast<uint64_t>(v);
        hash *= 1099511628211ull;
    }
    return hash;
}

FightOdds PlayOdds(FightSimulator& simulator, int fights, const std::atomic<bool>& cancelled) {
    FightOdds odds;
    int won = 0;
    double health = 0;
    // Cancelling takes effect between fights; one already running is finished and counted.
    for (; odds.fights < fights && !cancelled; ++odds.fights) {
        const FightResult result = simulator.Run();
        won += result.winner == FightWinner::Hero;
        health += result.heroHealth;
    }
    if (odds.fights > 0) {
        // Divides by the fights played, not those asked for: 30 wins in 40 fights give 0.75 even
        // if 100 were wanted.
        odds.winChance = static_cast<double>(won) / odds.fights;
        odds.healthLeft = health / odds.fights;
    }
    return odds;
}

}  // namespace tarnel
