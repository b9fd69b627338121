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
constexpr std::initializer_list<int32_t> kDrawingSkills = {10001, 10002, 10003, 10004, 10005,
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

}  // namespace
}  // namespace tarnel
