#pragma once
// Plays whole fights of a hero and an enemy aside, with no scene, board or
// card: the same rules, rolls and skills as on the board, at the board's
// pace (1/60 s frames; the pawns' timers, such as regeneration, count each
// frame as they do there), drawing from the generator it is given and
// never from the global one. Each fight starts from copies of the pawns as
// they stood when the simulator was made, so the pawns may change or go
// afterwards, and fights may run on another thread.
#include <deque>
#include <memory>

#include "combat/FightArena.h"
#include "engine/core/Math.h"

namespace tarnel {

class Enemy;
class Hero;

enum class FightWinner {
    Hero,
    Enemy,
    // Neither fell: both lost their strikes to a stun at once, or the fight
    // ran longer than kMaxFrames without a kill.
    None,
};

struct FightResult {
    FightWinner winner = FightWinner::None;
    // The hero copy's health when the fight ended.
    double heroHealth = 0;
};

class FightSimulator : public FightArena {
  public:
    // About half an hour of fight time.
    static constexpr long long kMaxFrames = 60LL * 60 * 30;
    static constexpr float kFrameTime = 1.f / 60;

    // `heroToEnemy` is the hero's blow direction, as on the board (up the board by default).
    FightSimulator(const Hero& hero, const Enemy& enemy, engine::Random& random,
                   engine::Vec3 heroToEnemy = {0, 1, 0});
    ~FightSimulator() override;

    // One whole fight of fresh copies; the hero opens on equal speed.
    FightResult Run();

    double Now() const override;
    void Announce(const FightOutcome&) override {}
    void Schedule(FightBeat beat) override;
    engine::Vec3 Direction(const Pawn& from, const Pawn& to) const override;
    Pawn* EnemyBehind(const Pawn&, engine::Vec3) const override { return nullptr; }
    std::vector<Pawn*> Enemies() const override { return {}; }
    bool LogsPlay() const override { return false; }

  private:
    // Plays the front beat through its frames; false once the fight ran too long.
    bool PlayBeat();
    // The next `frames` frames: both pawns' timers count them, and act where due.
    void Advance(int frames);

    std::shared_ptr<const Hero> _heroModel;
    std::shared_ptr<const Enemy> _enemyModel;
    engine::Vec3 _heroToEnemy;
    std::shared_ptr<Hero> _hero;
    std::shared_ptr<Enemy> _enemy;
    std::deque<FightBeat> _beats;
    long long _frames = 0;
};

}  // namespace tarnel
