#pragma once
// Where a fight takes place: the generator its rolls draw from, its clock,
// the pace at which its steps follow each other, who is told of its
// outcomes, and the pawns around the two fighters. The board is one arena;
// a simulated fight is another, with no scene at all.
#include <functional>
#include <memory>
#include <vector>

#include "combat/FightOutcome.h"
#include "engine/core/Math.h"

namespace engine {
class Random;
}

namespace tarnel {

class Pawn;

// One strike of `owner` on `target`, the blow going along `forward`.
struct Strike {
    std::shared_ptr<Pawn> owner{};
    std::shared_ptr<Pawn> target{};
    engine::Vec3 forward{};
};

// A step of a fight that takes time. Steps play one after another, each
// once the one before it has ended.
struct FightBeat {
    enum class Kind {
        Pause,  // waits `seconds`
        Turn,   // the strike's turn comes: CombatManager::TakeTurn
        Lunge,  // the striker lunges: CombatManager::Blow after kLungeOut,
                // CombatManager::AfterBlow after kLungeBack more
    };
    Kind kind = Kind::Pause;
    float seconds = 0;
    Strike strike{};

    static constexpr float kLungeOut = 0.07f;
    static constexpr float kLungeBack = 0.08f;
};

class FightArena {
  public:
    explicit FightArena(engine::Random& random) : _random(random) {}
    virtual ~FightArena() = default;

    engine::Random& Random() { return _random; }
    virtual double Now() const = 0;
    virtual void Announce(const FightOutcome& outcome) = 0;
    // Plays `beat` after the beats scheduled before it.
    virtual void Schedule(FightBeat beat) = 0;
    // Unit direction of a blow from `from` to `to`; zero when they stand nowhere.
    virtual engine::Vec3 Direction(const Pawn& from, const Pawn& to) const = 0;
    // The enemy right behind `struck` along the blow, if any.
    virtual Pawn* EnemyBehind(const Pawn& struck, engine::Vec3 forward) const = 0;
    // Every enemy around, for skills that reach them all.
    virtual std::vector<Pawn*> Enemies() const = 0;
    // Whether the play detail (each blow, each roll) goes to the log.
    virtual bool LogsPlay() const = 0;

    // Tells of `outcome` now; the time is filled in.
    void Tell(FightOutcome outcome);

    // Also hears every outcome, after the arena itself (tests follow a fight with it).
    std::function<void(const FightOutcome&)> onOutcome;

    // The arena of pawns that have none of their own: the installed one (the
    // board's while one is shown), else a quiet one that draws from the
    // global generator and shows nothing.
    static FightArena& Current();
    // Null goes back to the quiet arena.
    static void Install(FightArena* arena);

  private:
    engine::Random& _random;
};

}  // namespace tarnel
