#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightBoard.h"
#include "combat/FightSimulator.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"

namespace tarnel {
namespace {

using testing::FightBoard;

// Skills that draw, stun, strike twice, change stats mid-fight, heal and
// deal damage of their own; every hero also regenerates on its timer.
const std::vector<int32_t> kDrawingSkills = {10001, 10002, 10003, 10004, 10005,
                                             10008, 10010, 10014, 10015, 10029};

// One line per outcome up to the fall that ends the fight: the frame it fell
// on (counted from `start`), what, whose, how much.
struct Timeline {
    void Follow(FightArena& arena, double start) {
        arena.onOutcome = [this, start](const FightOutcome& o) {
            const bool hero = dynamic_cast<Hero*>(o.actor) != nullptr;
            // The killer's OnKill chain has run by the fall: its heals count.
            if (o.kind == FightOutcomeKind::Loot || o.kind == FightOutcomeKind::HeroDeath)
                heroHealth = (hero ? o.actor : o.target)->Health();
            if (ended) return;
            lines.push_back(std::to_string(std::lround((o.time - start) * 60)) + " " +
                            std::to_string(static_cast<int>(o.kind)) +
                            (hero ? " hero " : " enemy ") + engine::ToText(o.amount));
            if (o.kind == FightOutcomeKind::Kill) {
                ended = true;
                heroWon = hero;
            }
        };
    }
    std::vector<std::string> lines;
    bool ended = false;
    bool heroWon = false;
    double heroHealth = 0;
};

TEST(FightSimulator, PlaysTheBoardsFightOutcomeForOutcomeAndFrameForFrameFromTheSameDraws) {
    constexpr uint64_t kSeed = 99;
    FightBoard board;
    board.SetHero({800, 100, 50, 0});
    board.GiveHeroSkills(kDrawingSkills);
    board.hero->SetHealth(500);  // below the maximum, so the regeneration heals
    board.SetEnemy({3000, 60, 10, 0});

    engine::Random random(kSeed);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    Timeline simulated;
    simulated.Follow(simulator, 0);
    const FightResult result = simulator.Run();

    Timeline played;
    played.Follow(FightArena::Current(), engine::Engine::Time());
    engine::Random::Global().Reseed(kSeed);
    CombatManager::PlayAttackTarget(board.hero, board.enemy);
    board.PlayOut(120);
    FightArena::Current().onOutcome = nullptr;

    ASSERT_TRUE(played.ended);
    EXPECT_GT(played.lines.size(), 100u);
    EXPECT_EQ(simulated.lines, played.lines);
    EXPECT_EQ(result.winner, played.heroWon ? FightWinner::Hero : FightWinner::Enemy);
    EXPECT_EQ(result.heroHealth, played.heroHealth);
}

struct FightPair {
    const char* name;
    testing::PawnStats hero;
    std::vector<int32_t> heroSkills;
    testing::PawnStats enemy;
    // Crit, dodge and double hit of each, the chances the plain stats leave at 0.
    double heroCrit, heroDodge, enemyCrit, enemyDodge, enemyDoubleHit;
};

void Arm(FightBoard& board, const FightPair& pair) {
    board.SetHero(pair.hero);
    board.GiveHeroSkills(pair.heroSkills);
    board.hero->GetStat(StatType::Crit).SetBaseValue(pair.heroCrit);
    board.hero->GetStat(StatType::Dodge).SetBaseValue(pair.heroDodge);
    board.SetEnemy(pair.enemy);
    board.enemy->GetStat(StatType::Crit).SetBaseValue(pair.enemyCrit);
    board.enemy->GetStat(StatType::Dodge).SetBaseValue(pair.enemyDodge);
    board.enemy->GetStat(StatType::DoubleHit).SetBaseValue(pair.enemyDoubleHit);
}

// Fights played out on the board, frame after frame as a headless run plays
// them; the fights draw from the global generator.
double BoardWinRate(const FightPair& pair, int fights) {
    FightBoard board;
    board.game.SetDrawing(false);
    int wins = 0;
    for (int i = 0; i < fights; ++i) {
        Arm(board, pair);
        CombatManager::PlayAttackTarget(board.hero, board.enemy);
        while (board.map->IsBusy() || board.map->QueuedAnimations() > 0) board.game.Advance();
        wins += board.hero->IsAlive();
    }
    return static_cast<double>(wins) / fights;
}

double SimulatedWinRate(const FightPair& pair, int fights, uint64_t seed) {
    FightBoard board;
    Arm(board, pair);
    engine::Random random(seed);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    int wins = 0;
    for (int i = 0; i < fights; ++i) wins += simulator.Run().winner == FightWinner::Hero;
    return static_cast<double>(wins) / fights;
}

// Pairs near even odds, where a rule the simulator got wrong shows most.
TEST(FightSimulator, ItsWinChanceIsWithinThreePointsOfTheRateOverTwoThousandBoardFights) {
    const FightPair pairs[] = {
        {"stats only", {800, 100, 50, 0}, {}, {1150, 100, 30, 0}, 50, 30, 30, 20, 0},
        {"ten skills", {800, 100, 50, 0}, kDrawingSkills, {7000, 100, 10, 0}, 0, 0, 0, 0, 0},
        {"stun, double hit, rebound, one-shot and kill skills, enemy double hits",
         {800, 90, 60, 5},
         {10002, 10003, 10012, 10033, 10021, 10023},
         {2500, 100, 40, 0},
         20,
         10,
         10,
         10,
         25},
    };
    engine::Random::Global().Reseed(2024);
    for (const FightPair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const double simulated = SimulatedWinRate(pair, 10000, 11);
        EXPECT_GT(simulated, 0.2);
        EXPECT_LT(simulated, 0.8);
        EXPECT_NEAR(simulated, BoardWinRate(pair, 2000), 0.03);
    }
}

// What one fight of a one-blow kill tells, in order, as a story of the run
// or the fight odds would read it.
TEST(FightOutcomes, AKillingBlowIsToldAsStrikeCritHitHealthDamageKillAndLoot) {
    FightBoard board;
    board.SetHero({800, 100, 50, 0});
    board.hero->GetStat(StatType::Crit).SetBaseValue(1e9);  // every blow a critical hit
    board.SetEnemy({100, 10, 0, 0});
    engine::Random random(1);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    std::vector<FightOutcomeKind> kinds;
    std::vector<double> amounts;
    simulator.onOutcome = [&](const FightOutcome& o) {
        kinds.push_back(o.kind);
        amounts.push_back(o.amount);
    };
    const FightResult result = simulator.Run();
    using K = FightOutcomeKind;
    // 100 / (100 + 0) * 100 * 1.5 = 150 against 100 health.
    EXPECT_EQ(kinds,
              (std::vector<K>{K::Strike, K::Crit, K::Hit, K::Health, K::Damage, K::Kill, K::Loot}));
    EXPECT_EQ(amounts[2], 150);
    EXPECT_EQ(amounts[3], 0);
    EXPECT_EQ(amounts[4], 150);
    EXPECT_EQ(result.winner, FightWinner::Hero);
    EXPECT_EQ(result.heroHealth, 800);
}

TEST(FightOutcomes, ADodgedBlowIsToldAndDealsNothing) {
    FightBoard board;
    board.SetHero({800, 100, 50, 0});
    board.SetEnemy({100, 10, 0, 0});
    board.enemy->GetStat(StatType::Dodge).SetBaseValue(1e9);  // dodges every blow
    engine::Random random(1);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    std::vector<FightOutcomeKind> kinds;
    simulator.onOutcome = [&](const FightOutcome& o) {
        if (kinds.size() < 2) kinds.push_back(o.kind);
    };
    simulator.Run();
    EXPECT_EQ(kinds,
              (std::vector<FightOutcomeKind>{FightOutcomeKind::Strike, FightOutcomeKind::Dodge}));
}

TEST(FightSimulator, AFightNeitherCanWinEndsWithNoWinnerAndTheCopiesOnly) {
    FightBoard board;
    board.SetHero({800, 0, 50, 0});
    board.SetEnemy({100, 0, 0, 0});
    engine::Random random(1);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    const FightResult result = simulator.Run();
    EXPECT_EQ(result.winner, FightWinner::None);
    EXPECT_EQ(result.heroHealth, 800);
    // The board's pawns took no part.
    EXPECT_EQ(board.enemy->Health(), 100);
    EXPECT_EQ(board.hero->attackCount, 0);
}

}  // namespace
}  // namespace tarnel
