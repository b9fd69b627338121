#include "board/CardOdds.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/FightSimulator.h"
#include "combat/Pawn.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace tarnel {

namespace {
constexpr const char* kEnabledKey = "FightOdds";

bool ShowsEnemy(const Card& card) {
    return card.GetEntity() == ActiveEntity::Enemy && card.GetEnemy() && !card.isHide;
}

// The hero's blow direction towards the card, as the board would strike it.
engine::Vec3 DirectionTo(const Card& from, const Card& to) {
    const engine::Vec3 d = to.CardPosition - from.CardPosition;
    const float length = d.Magnitude();
    return length > 0 ? d * (1 / length) : engine::Vec3{0, 1, 0};
}

// One card's fights: the simulator copies both pawns when it is made, on the
// main thread; the worker then plays only with the copies and this generator.
struct Play {
    Play(const Hero& hero, const Enemy& enemy, uint64_t seed, engine::Vec3 heroToEnemy)
        : random(seed), simulator(hero, enemy, random, heroToEnemy) {}
    engine::Random random;
    FightSimulator simulator;
};
}  // namespace

CardOdds::CardOdds() {
    Instances().push_back(this);
}

CardOdds::~CardOdds() {
    std::erase(Instances(), this);
}

std::vector<CardOdds*>& CardOdds::Instances() {
    static std::vector<CardOdds*> instances;
    return instances;
}

bool CardOdds::Enabled() {
    return engine::Prefs::Get().GetInt(kEnabledKey, 1) != 0;
}

void CardOdds::SetEnabled(bool on) {
    engine::Prefs::Get().SetInt(kEnabledKey, on ? 1 : 0);
}

bool& CardOdds::PlayedFlag() {
    static bool played = false;
    return played;
}

void CardOdds::SetPlayed(bool played) {
    PlayedFlag() = played;
    for (CardOdds* odds : Instances()) odds->SetResting(false);
}

MapManager* CardOdds::Map() const {
    return GetNode()->GetComponent<MapManager>();
}

void CardOdds::Update(float) {
    if (!Active()) {
        HideAll();
        // The setting is read every frame while odds are played; a process
        // that plays none has nothing to do here until that changes.
        if (!Played()) SetResting(true);
        return;
    }
    TakeFinished();
    MapManager* map = Map();
    if (!map || map->IsBusy()) return;
    for (Card* card : CardsToPlay()) Start(*card);
}

engine::Due CardOdds::NextUpdate() const {
    if (!_jobs.empty()) return engine::Due::Now();  // polls the workers until they are done
    if (!Active()) return _shownAny ? engine::Due::Now() : engine::Due::Never();
    const MapManager* map = Map();
    return map && !map->IsBusy() && !CardsToPlay().empty() ? engine::Due::Now()
                                                           : engine::Due::Never();
}

void CardOdds::OnDisable() {
    _jobs.clear();
}

std::vector<Card*> CardOdds::CardsToPlay() const {
    const MapManager* map = Map();
    if (!map || !map->Hero || !map->Hero->IsAlive() || !map->Hero->card) return {};
    std::vector<Card*> cards;
    for (Card* card : map->GetCards()) {
        if (!ShowsEnemy(*card) || card->ShownOdds()) continue;
        const auto key = card->CurrentOddsKey();
        const bool playing = std::any_of(_jobs.begin(), _jobs.end(), [&](const Job& job) {
            return job.card == card && job.enemy == card->GetEnemy() && job.key == *key;
        });
        if (!playing) cards.push_back(card);
    }
    return cards;
}

void CardOdds::Start(Card& card) {
    const MapManager* map = Map();
    const OddsKey key = *card.CurrentOddsKey();
    auto play = std::make_shared<Play>(*map->Hero, *card.GetEnemy(), key.Seed(),
                                       DirectionTo(*map->Hero->card, card));
    _jobs.push_back(Job{&card, card.GetEnemy(), key,
                        std::make_unique<engine::BackgroundJob<FightOdds>>(
                            [play](const std::atomic<bool>& cancelled) {
                                return PlayOdds(play->simulator, kFights, cancelled);
                            })});
}

void CardOdds::TakeFinished() {
    // Stale jobs go too: a card changed since gets a job of its own.
    std::erase_if(_jobs, [this](Job& job) {
        if (!job.work->IsDone()) return false;
        Show(job);
        return true;
    });
}

void CardOdds::Show(Job& job) {
    const MapManager* map = Map();
    if (!map) return;
    const auto& cards = map->GetCards();
    // The card may have gone back to its pool or hold another enemy by now.
    if (std::find(cards.begin(), cards.end(), job.card) == cards.end()) return;
    if (job.card->GetEnemy() != job.enemy || job.card->CurrentOddsKey() != job.key) return;
    job.card->ShowOdds(job.work->Result(), job.key);
    _shownAny = true;
}

void CardOdds::HideAll() {
    _jobs.clear();
    if (!_shownAny) return;
    if (MapManager* map = Map())
        for (Card* card : map->GetCards()) card->HideOdds();
    _shownAny = false;
}

void CardOdds::Settle() {
    for (;;) {
        for (const Job& job : _jobs)
            while (!job.work->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Update(0);
        if (_jobs.empty()) return;
    }
}

}  // namespace tarnel
