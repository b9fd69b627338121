/*
 * Stamps each outcome with the fight's time and passes it to the arena, then to the optional
 * listener, and keeps the arena that pawns without their own fall back on. The quiet fallback
 * drops scheduled beats, so a fight begun there gets no further than its opening rolls.
 */
#include "combat/FightArena.h"

#include "engine/core/Random.h"

namespace tarnel {

namespace {

// Fights with no board: the rolls still draw, nothing is shown or paced.
class QuietArena : public FightArena {
  public:
    QuietArena() : FightArena(engine::Random::Global()) {}
    double Now() const override { return 0; }
    void Announce(const FightOutcome&) override {}
    void Schedule(FightBeat) override {}
    engine::Vec3 Direction(const Pawn&, const Pawn&) const override { return {}; }
    Pawn* EnemyBehind(const Pawn&, engine::Vec3) const override { return nullptr; }
    std::vector<Pawn*> Enemies() const override { return {}; }
    bool LogsPlay() const override { return true; }
};

// Not owned: an arena must stay alive for as long as it is installed.
FightArena* installed = nullptr;

}  // namespace

void FightArena::Tell(FightOutcome outcome) {
    outcome.time = Now();
    Announce(outcome);
    if (onOutcome) onOutcome(outcome);
}

FightArena& FightArena::Current() {
    static QuietArena quiet;
    return installed ? *installed : quiet;
}

void FightArena::Install(FightArena* arena) {
    installed = arena;
}

}  // namespace tarnel
