#include "board/RoomModules.h"

#include "board/AnimationManager.h"
#include "board/Card.h"
#include "board/MovementManager.h"
#include "combat/CombatManager.h"
#include "engine/services/ModuleRegistry.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
template <typename T>
T* Live() {
    return engine::ModuleRegistry::Contains<T>() ? engine::ModuleRegistry::GetInstance<T>() : nullptr;
}
}  // namespace

bool BoardRules::OfflineRewardDone() {
    auto* data = Live<GameDataManager>();
    return !data || data->get_offline_reward;
}
bool BoardRules::CheckEnergy(int amount) {
    auto* energy = Live<EnergyManager>();
    return !energy || energy->CheckEnergy(amount);
}
void BoardRules::ConsumeEnergy(int amount) {
    if (auto* energy = Live<EnergyManager>()) energy->ConsumeEnergy(amount);
}
bool BoardRules::IsInventoryFull(int count) {
    auto* data = Live<GameDataManager>();
    return data && data->gameUserData() && data->IsInventoryFull(count);
}
bool BoardRules::CanUpgradeInventory() {
    auto* data = Live<GameDataManager>();
    return data && data->gameUserData() && data->CanUpgradeInventory();
}
void BoardRules::FightEnemy(const std::shared_ptr<Hero>& hero, Card* card) {
    if (auto* combat = Live<CombatManager>()) combat->PlayBattleEntities(hero, card->GetEnemy());
}
void BoardRules::ConsumeItem(const std::shared_ptr<Hero>& hero, Card* card) {
    if (Live<CombatManager>()) CombatManager::ConsumeItem(hero, card->GetItem()).Forget();
}
void BoardRules::GrabWeapon(const std::shared_ptr<Hero>& hero, Card* card) {
    if (Live<CombatManager>()) CombatManager::GrabWeapon(hero, card->GetWeapon());
}
AnimationManager* BoardRules::Animation() { return Live<AnimationManager>(); }
MovementManager* BoardRules::Movement() { return Live<MovementManager>(); }

}  // namespace tarnel
