// A whole fight of a hero carrying ten skills against a sturdy enemy: played
// through the board's queue, every frame in full and as a headless run plays
// it (jumping over the frames in which nothing is due); and simulated aside
// on the fight model, as the fight odds play it, on one core.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../tests/combat/FightBoard.h"
#include "combat/FightSimulator.h"

namespace tarnel {
namespace {

const std::vector<int32_t> kTenSkills = {10001, 10002, 10003, 10004, 10005,
                                         10008, 10010, 10014, 10015, 10029};

// More frames than a fight takes.
constexpr int kFightFrames = 60 * 60;

void SetUpFight(testing::FightBoard& board) {
    board.SetHero({800, 100, 50, 0});
    board.GiveHeroSkills(kTenSkills);
    board.SetEnemy({3000, 60, 10, 0});
}

void BM_FullFight(benchmark::State& state) {
    const bool fastForward = state.range(0) != 0;
    testing::FightBoard board;
    board.game.SetDrawing(false);
    int64_t frames = 0, run = 0;
    for (auto _ : state) {
        SetUpFight(board);
        CombatManager::PlayAttackTarget(board.hero, board.enemy);
        while (board.map->IsBusy() || board.map->QueuedAnimations() > 0) {
            if (!fastForward) {
                board.game.Frames(1);
                ++frames;
                continue;
            }
            // Skipped frames leave the queue as it was, so a run of them goes in one step.
            const int skipped = board.game.AdvanceOrSkip(kFightFrames);
            run += skipped == 0;
            frames += std::max(skipped, 1);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_fight"] =
        benchmark::Counter(static_cast<double>(frames) / state.iterations());
    if (fastForward)
        state.counters["run_frames_per_fight"] =
            benchmark::Counter(static_cast<double>(run) / state.iterations());
}
BENCHMARK(BM_FullFight)->ArgName("fast_forward")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SimulatedFight(benchmark::State& state) {
    testing::FightBoard board;
    SetUpFight(board);
    engine::Random random(7);
    FightSimulator simulator(*board.hero, *board.enemy, random);
    int64_t wins = 0;
    for (auto _ : state) wins += simulator.Run().winner == FightWinner::Hero;
    state.SetItemsProcessed(state.iterations());
    state.counters["hero_wins"] =
        benchmark::Counter(static_cast<double>(wins) / state.iterations());
}
BENCHMARK(BM_SimulatedFight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnel
