/*
 * Plays a whole fight at once by standing in as the arena: the combat rules append beats to a
 * queue, and Run takes them off in order while counting frames in place of real time. Each run
 * works on fresh copies of the two model pawns, so one simulator can be run again and again.
 */
#include "combat/FightSimulator.h"

#include "combat/CombatManager.h"
#include "combat/Pawn.h"

namespace tarnel {

FightSimulator::FightSimulator(const Hero& hero, const Enemy& enemy, engine::Random& random,
                               engine::Vec3 heroToEnemy)
    : FightArena(random),
      _heroModel(std::make_shared<const Hero>(hero)),
      _enemyModel(std::make_shared<const Enemy>(enemy)),
      _heroToEnemy(heroToEnemy) {}

FightSimulator::~FightSimulator() = default;

FightResult FightSimulator::Run() {
    _hero = std::make_shared<Hero>(*_heroModel);
    _enemy = std::make_shared<Enemy>(*_enemyModel);
    // Must come before the exchange starts, since the rules schedule their beats on the pawns' own
    // arena.
    _hero->SetArena(this);
    _enemy->SetArena(this);
    // A run stopped by the frame limit can leave beats behind.
    _beats.clear();
    _frames = 0;
    // The board starts a fight within a frame and plays its first step in that same frame.
    CombatManager::PlayAttackTarget(_hero, _enemy);
    while (!_beats.empty() && PlayBeat()) {
    }
    FightResult result;
    result.heroHealth = _hero->Health();
    // The hero is checked first, so a fight in which both fall counts as the enemy's win.
    if (!_hero->IsAlive())
        result.winner = FightWinner::Enemy;
    else if (!_enemy->IsAlive())
        result.winner = FightWinner::Hero;
    return result;
}

bool FightSimulator::PlayBeat() {
    // Taken off the queue before it plays, because playing it may append further beats.
    const FightBeat beat = std::move(_beats.front());
    _beats.pop_front();
    // A step's time grows by one frame's time a frame, as a board sequence's
    // does, and what it does falls on the first frame that reaches its time.
    double position = 0;
    const auto playUntil = [&](float time) {
        int frames = 0;
        // Runs at least once, so even a turn with time 0 costs a frame. With a frame time of 0.02,
        // a time of 0.07 is reached on the fourth frame.
        do {
            ++frames;
            position += kFrameTime;
        } while (position < time);
        Advance(frames);
    };
    switch (beat.kind) {
        case FightBeat::Kind::Pause:
            playUntil(beat.seconds);
            break;
        case FightBeat::Kind::Turn:
            playUntil(0);
            CombatManager::TakeTurn(beat.strike);
            break;
        case FightBeat::Kind::Lunge:
            playUntil(FightBeat::kLungeOut);
            CombatManager::Blow(beat.strike);
            // The position carries on from the first half, so the time is measured from the start
            // of the lunge.
            playUntil(static_cast<float>(static_cast<double>(FightBeat::kLungeOut) +
                                         FightBeat::kLungeBack));
            CombatManager::AfterBlow(beat.strike);
            break;
    }
    return _frames < kMaxFrames;
}

void FightSimulator::Advance(int frames) {
    CombatComponent& hero = *_hero->combatComponent;
    CombatComponent& enemy = *_enemy->combatComponent;
    while (frames > 0) {
        // The frames in which no timer acts pass at once.
        const int quiet =
            enemy.SkippableUpdates(kFrameTime, hero.SkippableUpdates(kFrameTime, frames));
        hero.SkipUpdates(kFrameTime, quiet);
        enemy.SkipUpdates(kFrameTime, quiet);
        _frames += quiet;
        frames -= quiet;
        if (frames == 0) break;
        // Counted before the updates, so outcomes told during them carry this frame's time.
        ++_frames;
        --frames;
        hero.OnUpdate(kFrameTime);
        enemy.OnUpdate(kFrameTime);
    }
}

double FightSimulator::Now() const {
    return static_cast<double>(_frames) * kFrameTime;
}

void FightSimulator::Schedule(FightBeat beat) {
    _beats.push_back(std::move(beat));
}

engine::Vec3 FightSimulator::Direction(const Pawn& from, const Pawn&) const {
    return &from == _hero.get() ? _heroToEnemy : _heroToEnemy * -1;
}

}  // namespace tarnel
