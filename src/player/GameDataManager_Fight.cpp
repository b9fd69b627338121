// What a fight writes into the record: the hero's health and the experience of kills.
#include <algorithm>
#include <limits>

#include "combat/BoardPawns.h"
#include "combat/Pawn.h"
#include "engine/core/Log.h"
#include "player/GameDataManager.h"
#include "player/SaveFormat.h"

namespace tarnel {

void GameDataManager::UpdateHealthData() {
    const Hero* hero = BoardPawns::HeroOnBoard();
    if (gameUserData() && hero) gameUserData()->health = hero->Health();
}

engine::Task<void> GameDataManager::OnEnemyDead(std::shared_ptr<Enemy> /*enemy*/) {
    co_await AddExp(5);
}

engine::Task<void> GameDataManager::AddExp(int64_t amount) {
    if (!gameUserData()) co_return;
    GameUserData& record = *gameUserData();
    // Saturates: a loaded record keeps its experience below 2^50, a grant is small.
    record.exp = amount > std::numeric_limits<int64_t>::max() - record.exp
                     ? std::numeric_limits<int64_t>::max()
                     : record.exp + amount;
    int64_t need = GetUpLevelExp(record.level);
    if (engine::Log::Tracing())
        engine::Log::Trace("AddExp:" + std::to_string(amount) + ",maxExp:" + std::to_string(need));
    while (record.exp > need) {
        record.exp -= need;
        engine::Log::Info("LevelUp!");
        ++record.level;
        need = GetUpLevelExp(record.level);
    }
    OnExpUpdateAction.Invoke(record.exp, need);
    OnLevelUpdateAction.Invoke(record.level);
    co_await SaveGameUserData(false);
}

int64_t GameDataManager::GetUpLevelExp(int32_t level) {
    // Levels far beyond play (2^31) would overflow the square.
    const int64_t l = std::min(level, MaxRecordLevel * 1000);
    return (10 * l + 20) * l + 20;
}

}  // namespace tarnel
