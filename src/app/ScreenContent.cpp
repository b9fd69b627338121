#include "app/ScreenContent.h"

#include <algorithm>

#include "board/Card.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "player/GameDataManager.h"
#include "ui/PanelActions.h"
#include "ui/TabBar.h"
#include "ui/TabPages.h"
#include "ui/TabToggle.h"

namespace tarnel {

namespace {
constexpr int kShowPieces = 14;
constexpr int kPotionId = 4000;

}  // namespace

void FillInventoryForShow() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !data->GetNotEquipInventoryItems().empty()) return;
    GameUserData& record = *data->gameUserData();
    for (const auto& drop : ItemUserDataList(record.drop_items))
        if (drop->group.empty()) data->PickupItem(drop).Forget();
    // Ever luckier draws against ever stronger enemies, so the grid shows
    // every rarity a player can meet.
    for (int i = 0; i < kShowPieces; ++i)
        if (auto piece = data->CreateNewEquipment(record.enemy_level + i % 4,
                                                  std::max(record.lucky_level, 2 * i + 1),
                                                  i % static_cast<int>(ItemRarity::Mythic)))
            data->AddItemToInventory(piece);
    if (auto potion = data->CreateNewItem(kPotionId)) {
        data->AddItemToInventory(potion);
        data->AddItemToInventory(data->CreateNewItem(kPotionId));
    }
    data->SaveGameUserData(false).Forget();
    ui::RefreshHeroEquipments();
}

std::shared_ptr<ItemUserData> ItemToCompare() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data) return nullptr;
    const ItemUserDataList items = data->GetNotEquipInventoryItems();
    for (const auto& item : items)
        if (IsEquipment(item->item_type()) && data->GetEquipmentUserData(item->item_type()))
            return item;
    return items.empty() ? nullptr : items.front();
}

bool PressTab(int index) {
    TabBar* bar = ui::MainTabBar();
    if (!bar || index < 0 || index >= static_cast<int>(bar->tabToggles.size())) return false;
    TabToggle* tab = bar->tabToggles[static_cast<size_t>(index)];
    // Before its first frame the bar has not claimed its tabs.
    engine::Toggle* toggle = tab->toggle;
    if (!tab->tabBar || !toggle || !toggle->IsInteractable()) return false;
    if (!toggle->IsOn()) toggle->Click({});
    return true;
}

bool BoardIdle() {
    MapManager* map = MapManager::Instance;
    return map && map->Hero && map->Hero->card && !map->IsBusy() && !map->cardTouched &&
           MapManager::Busy == 0 && BoardRules::OfflineRewardDone();
}

}  // namespace tarnel
