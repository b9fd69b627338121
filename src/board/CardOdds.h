#pragma once
// Puts the hero's odds on the enemy cards shown. Each card's odds are played
// by the fight simulator on a worker thread of their own, all cards at once
// so that they come back together, from copies of the pawns as they stand,
// on a generator of their own: the gameplay draws are never touched. When the hero or an enemy
// changes (a fight, a piece put on, a potion, regeneration, a new layer),
// the card's odds stop showing and are played again, and odds that come back
// for a state that is gone are dropped. Nothing new is played while a turn
// runs, since every blow changes the pawns.
#include <memory>
#include <vector>

#include "combat/FightOdds.h"
#include "engine/core/BackgroundJob.h"
#include "engine/scene/Component.h"

namespace tarnel {

class Card;
class Enemy;
class MapManager;

class CardOdds final : public engine::Component {
  public:
    static constexpr int kFights = 400;

    CardOdds();
    ~CardOdds() override;
    CardOdds(const CardOdds&) = delete;
    CardOdds& operator=(const CardOdds&) = delete;

    // The player's setting, kept in the prefs ("FightOdds"); on by default.
    static bool Enabled();
    static void SetEnabled(bool on);
    // Whether this process plays odds at all: the window does; headless runs
    // and tests only when they ask, so soaks stay fast.
    static bool Played() { return PlayedFlag(); }
    // Wakes every board's odds, which rest while odds are not played.
    static void SetPlayed(bool played);

    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    void OnDisable() override;
    // Plays every shown enemy's odds now and waits for them: for a headless
    // screenshot or dump at the end of a run.
    void Settle();
    bool Playing() const { return !_jobs.empty(); }

  private:
    struct Job {
        Card* card = nullptr;
        std::shared_ptr<Enemy> enemy;
        OddsKey key;
        std::unique_ptr<engine::BackgroundJob<FightOdds>> work;
    };

    static bool& PlayedFlag();
    static std::vector<CardOdds*>& Instances();
    static bool Active() { return Played() && Enabled(); }
    MapManager* Map() const;
    // The enemy cards whose odds are missing or stale and not being played.
    std::vector<Card*> CardsToPlay() const;
    void Start(Card& card);
    // Puts finished jobs' odds on their cards where the card and the pawns
    // are still as they were.
    void TakeFinished();
    void Show(Job& job);
    void HideAll();

    std::vector<Job> _jobs;
    bool _shownAny = false;
};

}  // namespace tarnel
