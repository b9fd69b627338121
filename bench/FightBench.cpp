// A whole fight of a hero carrying ten skills against a sturdy enemy, played
// through the board's queue with frames as fast as the machine runs them.
#include <benchmark/benchmark.h>

#include "../tests/combat/FightBoard.h"

namespace tarnel {
namespace {

constexpr int32_t kTenSkills[] = {10001, 10002, 10003, 10004, 10005,
                                  10008, 10010, 10014, 10015, 10029};

void BM_FullFight(benchmark::State& state) {
    testing::FightBoard board;
    int64_t frames = 0;
    for (auto _ : state) {
        board.SetHero({800, 100, 50, 0});
        for (int32_t slot = 0; slot < 10; ++slot)
            board.hero->combatComponent->AddSkillModifier(kTenSkills[slot], 1, slot);
        board.SetEnemy({3000, 60, 10, 0});
        CombatManager::PlayAttackTarget(board.hero, board.enemy);
        while (board.map->IsBusy() || board.map->QueuedAnimations() > 0) {
            board.game.Frames(1);
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_fight"] =
        benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_FullFight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
