#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "../RunningGame.h"
#include "../combat/FightBoard.h"
#include "board/CardOdds.h"
#include "board/OddsBadge.h"
#include "combat/FightSimulator.h"
#include "engine/core/Prefs.h"

namespace tarnel {
namespace {

using testing::FightBoard;

class CardOddsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CardOdds::SetPlayed(true);
        CardOdds::SetEnabled(true);
        board.SetHero({800, 100, 20, 0});
        board.SetEnemy({800, 100, 20, 0});
        // Without the regeneration's timer, whose phase the odds leave out,
        // the fights depend on nothing but the state the odds are played from.
        board.hero->combatComponent->RemoveSkillModifier(Hero::kBaseSkillSource);
        // Crits and dodges make the fights differ; the two are otherwise equal.
        for (Pawn* pawn :
             {static_cast<Pawn*>(board.hero.get()), static_cast<Pawn*>(board.enemy.get())}) {
            pawn->combatComponent->stats.AddValue(StatType::Crit, 40, 5);
            pawn->combatComponent->stats.AddValue(StatType::Dodge, 30, 5);
        }
        card = board.enemy->card;
        badge = card->GetNode()->Find("Show/Odds")->GetComponent<OddsBadge>();
    }
    void TearDown() override { CardOdds::SetPlayed(false); }

    CardOdds& Odds() const { return *board.map->GetNode()->GetComponent<CardOdds>(); }
    // What the card should show for the pawns as they stand now: the same
    // fights from the same seed, played here.
    FightOdds Expected() const {
        const OddsKey key = OddsKey::Of(*board.hero, *board.enemy);
        engine::Random random(key.Seed());
        FightSimulator simulator(*board.hero, *board.enemy, random);
        const std::atomic<bool> never{false};
        return PlayOdds(simulator, CardOdds::kFights, never);
    }
    // Frames until the card shows odds; every frame, odds on show must be
    // those of the pawns as they stand in that frame.
    // The worker runs on the wall clock, frames take none: they wait for it.
    void RunUntilShown() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!card->ShownOdds() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            board.game.Frames(1);
            ExpectShownOddsAreCurrent();
        }
        ASSERT_TRUE(card->ShownOdds());
    }
    void ExpectShownOddsAreCurrent() const {
        const auto shown = card->ShownOdds();
        EXPECT_EQ(badge->Shows(), shown.has_value());
        if (!shown) return;
        const FightOdds expected = Expected();
        EXPECT_EQ(shown->winChance, expected.winChance);
        EXPECT_EQ(shown->healthLeft, expected.healthLeft);
    }

    FightBoard board;
    Card* card = nullptr;
    OddsBadge* badge = nullptr;
};

TEST_F(CardOddsTest, TheCardShowsTheOddsOfTheFightsPlayedAsideAndTheBoardKeepsItsDraws) {
    engine::Random::Global().Reseed(5);
    const double draw = engine::Random::Global().Value01();
    engine::Random::Global().Reseed(5);
    RunUntilShown();
    EXPECT_EQ(card->ShownOdds()->fights, CardOdds::kFights);
    EXPECT_GT(card->ShownOdds()->winChance, 0);
    EXPECT_LT(card->ShownOdds()->winChance, 1);
    EXPECT_NE(badge->GetText().find("胜率"), std::string::npos);
    EXPECT_NE(badge->GetText().find("余血"), std::string::npos);
    EXPECT_EQ(engine::Random::Global().Value01(), draw);
}

// Each change leaves the old odds undrawn at once, before any frame, and the
// odds that follow are those of the new state; odds still being played when
// the change came are never shown.
TEST_F(CardOddsTest, OddsOfAStateThatChangedNeverShow) {
    RunUntilShown();
    const std::function<void()> changes[] = {
        [&] { board.hero->SetHealth(300); },
        [&] { board.enemy->SetHealth(200); },
        [&] { board.hero->combatComponent->stats.AddValue(StatType::Attack, 40, 3); },
        [&] { board.hero->combatComponent->AddSkillModifier(10014, 1, 4); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_FALSE(card->ShownOdds());
        EXPECT_FALSE(badge->Shows());
        RunUntilShown();
    }
    // A change while the odds are being played.
    board.hero->SetHealth(500);
    for (int frame = 0; frame < 10 && !Odds().Playing(); ++frame) board.game.Frames(1);
    ASSERT_TRUE(Odds().Playing());
    board.enemy->SetHealth(100);
    RunUntilShown();
}

TEST_F(CardOddsTest, AnotherEnemyOnTheCardShowsNoneOfTheOddsOfTheFirst) {
    RunUntilShown();
    auto other = std::make_shared<Enemy>();
    other->Init(ItemRarity::Common, 600, 90, 10, 0, 1, "史莱姆", "Enemy/Slime", card, false);
    card->Init(other);
    EXPECT_FALSE(card->ShownOdds());
    EXPECT_TRUE(badge->GetText().empty());
    board.enemy = other;
    RunUntilShown();
}

TEST_F(CardOddsTest, TheSettingHidesTheOddsAndIsKeptInThePrefs) {
    RunUntilShown();
    CardOdds::SetEnabled(false);
    EXPECT_EQ(engine::Prefs::Get().GetInt("FightOdds", -1), 0);
    board.game.Frames(1);
    EXPECT_FALSE(card->ShownOdds());
    EXPECT_TRUE(badge->GetText().empty());
    board.game.Seconds(1);
    EXPECT_FALSE(card->ShownOdds());
    CardOdds::SetEnabled(true);
    RunUntilShown();
}

TEST_F(CardOddsTest, AHiddenEnemyGetsOddsOnlyOnceItShows) {
    card->SetHide(true);
    board.game.Seconds(1);
    EXPECT_FALSE(Odds().Playing());
    EXPECT_FALSE(card->ShownOdds());
    card->SetHide(false);
    RunUntilShown();
}

// A real turn: nothing new is played while the fight runs; afterwards the
// other enemy's odds are played again for the hero's new health.
class CardOddsTurn : public ::testing::Test {
  protected:
    void SetUp() override { CardOdds::SetPlayed(true); }
    void TearDown() override { CardOdds::SetPlayed(false); }
    testing::RunningGame run;
};

TEST_F(CardOddsTurn, NothingIsPlayedWhileAFightRunsAndTheOtherEnemyIsPlayedAgainAfterIt) {
    Hero& hero = run.TheHero();
    const auto putEnemy = [&](engine::Vec2 at, double health, double attack) {
        Card* card = run.Map().GetCardAtPoint(hero.card->MapPosition + at);
        auto enemy = std::make_shared<Enemy>();
        enemy->Init(ItemRarity::Common, health, attack, 0, 0, 1, "鼠怪", "Enemy/Rat", card, false);
        card->Init(enemy);
        return card;
    };
    Card* fought = putEnemy({0, 1}, 300, 200);
    Card* other = putEnemy({1, 0}, 300, 60);
    auto& odds = *run.Map().GetNode()->GetComponent<CardOdds>();
    run.game.Frames(1);
    odds.Settle();
    ASSERT_TRUE(fought->ShownOdds() && other->ShownOdds());
    const double healthBefore = hero.Health();

    run.Map().cardTouched = fought;
    run.game.Frames(1);
    ASSERT_TRUE(run.Map().IsBusy());
    while (run.Map().IsBusy()) {
        EXPECT_FALSE(odds.Playing());
        EXPECT_FALSE(other->ShownOdds() && hero.Health() != healthBefore);
        run.game.Frames(1);
    }
    ASSERT_NE(hero.Health(), healthBefore);
    EXPECT_FALSE(other->ShownOdds());
    run.game.Frames(1);
    odds.Settle();
    EXPECT_TRUE(other->ShownOdds());
}

}  // namespace
}  // namespace tarnel
