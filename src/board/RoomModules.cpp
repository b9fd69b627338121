/*
 * Answers the board's questions and passes on its actions by looking up the module at each call.
 * Nothing is cached, so a module may start or stop between calls. With a module missing, questions
 * get the answer that lets a turn go on, and actions do nothing.
 */
#include "board/RoomModules.h"

#include "board/AnimationManager.h"
#include "board/BoardItems.h"
#include "board/Card.h"
#include "board/MapManager.h"
#include "board/MovementManager.h"
#include "combat/CombatManager.h"
#include "engine/services/ModuleRegistry.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"

namespace tarnel {

// Without a record there is no reward to wait for; answering false would stop MapManager::Update
// at its first line.
bool BoardRules::OfflineRewardDone() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    return !data || data->get_offline_reward;
}
bool BoardRules::CheckEnergy(int amount) {
    auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>();
    return !energy || energy->CheckEnergy(amount);
}
void BoardRules::ConsumeEnergy(int amount) {
    if (auto* energy = engine::ModuleRegistry::TryGetInstance<EnergyManager>())
        energy->ConsumeEnergy(amount);
}
// Also false while the record has no user data, so a turn is not refused over a bag that is not
// there.
bool BoardRules::IsInventoryFull(int count) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    return data && data->gameUserData() && data->IsInventoryFull(count);
}
bool BoardRules::CanUpgradeInventory() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    return data && data->gameUserData() && data->CanUpgradeInventory();
}
// The CombatManager is only tested for presence; BoardItems does the work.
void BoardRules::FightEnemy(MapManager& board, Card* card) {
    if (engine::ModuleRegistry::TryGetInstance<CombatManager>())
        BoardItems::PlayBattleEntities(board, card->GetEnemy());
}
void BoardRules::ConsumeItem(MapManager& board, Card* card) {
    // Not awaited, so the caller goes on to the hero's move at once.
    if (engine::ModuleRegistry::TryGetInstance<CombatManager>())
        BoardItems::ConsumeItem(board, card->GetItem()).Forget();
}
void BoardRules::GrabWeapon(const MapManager& board, Card* card) {
    if (engine::ModuleRegistry::TryGetInstance<CombatManager>())
        BoardItems::GrabWeapon(board.Hero, card->GetWeapon());
}
AnimationManager* BoardRules::Animation() {
    return engine::ModuleRegistry::TryGetInstance<AnimationManager>();
}
MovementManager* BoardRules::Movement() {
    return engine::ModuleRegistry::TryGetInstance<MovementManager>();
}

}  // namespace tarnel
