// What a fight writes into the record: the hero's health and the experience of kills.
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/core/Log.h"
#include "player/GameDataManager.h"

namespace tarnel {

void GameDataManager::UpdateHealthData() {
    MapManager* map = MapManager::Instance;
    if (gameUserData() && map && map->Hero) gameUserData()->health = map->Hero->Health();
}

engine::Task<void> GameDataManager::OnEnemyDead(std::shared_ptr<Enemy> /*enemy*/) {
    co_await AddExp(5);
}

engine::Task<void> GameDataManager::AddExp(int64_t amount) {
    if (!gameUserData()) co_return;
    GameUserData& record = *gameUserData();
    record.exp += amount;
    int64_t need = GetUpLevelExp(record.level);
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
    const int64_t l = level;
    return (10 * l + 20) * l + 20;
}

}  // namespace tarnel
