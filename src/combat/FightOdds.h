#pragma once
// The hero's odds against one enemy, from fights played out aside by the
// fight simulator, and what those odds depend on: a result belongs to the
// state of the two pawns it was played from and to no other.
#include <atomic>
#include <cstdint>
#include <vector>

namespace tarnel {

class FightSimulator;
class Pawn;

struct FightOdds {
    // Share of the fights the hero won, 0 to 1.
    double winChance = 0;
    // The hero's health at the end, averaged over every fight (a loss leaves 0).
    double healthLeft = 0;
    int fights = 0;
};

// Everything of the hero and the enemy a fight's course depends on: health,
// level, every stat and the skills carried. Skill timers are left out: they
// only move a regeneration tick within a fight.
class OddsKey {
  public:
    OddsKey() = default;
    static OddsKey Of(const Pawn& hero, const Pawn& enemy);

    // A seed of the key's own, so the same state always shows the same odds.
    uint64_t Seed() const;
    bool operator==(const OddsKey&) const = default;

  private:
    void Add(const Pawn& pawn);
    std::vector<double> _values;
};

// Plays `fights` fights; stops early, with what it has, once `cancelled` is set.
FightOdds PlayOdds(FightSimulator& simulator, int fights, const std::atomic<bool>& cancelled);

}  // namespace tarnel
