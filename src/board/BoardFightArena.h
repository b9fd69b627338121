#pragma once
// The board as the arena of its fights: each beat becomes a sequence of the
// board's animation queue, each outcome the card's effect, number or sound,
// and the kills the loot drop or the hero's death. Draws come from the
// global gameplay generator, so a seed and its moves replay the same run.
#include <vector>

#include "combat/FightArena.h"

namespace tarnel {

class MapManager;

class BoardFightArena : public FightArena {
  public:
    explicit BoardFightArena(MapManager& map);

    double Now() const override;
    void Announce(const FightOutcome& outcome) override;
    void Schedule(FightBeat beat) override;
    engine::Vec3 Direction(const Pawn& from, const Pawn& to) const override;
    Pawn* EnemyBehind(const Pawn& struck, engine::Vec3 forward) const override;
    std::vector<Pawn*> Enemies() const override;
    bool LogsPlay() const override { return true; }

  private:
    void PlayLunge(const Strike& strike);
    // A permanent bonus in the player record, applied at once to the board's hero.
    void AddAttribute(StatType statType, double value);

    MapManager& _map;
};

}  // namespace tarnel
