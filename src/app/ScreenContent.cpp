/*
 * Fills empty screens with sample content and answers whether the board is ready for input. The
 * two fill functions act only when there is nothing to show yet, so calling them again does not
 * add to what is there. PressTab and the board checks read the live interface and report false
 * while it is not ready, which lets a caller ask again in a later frame.
 */
#include "app/ScreenContent.h"

#include <algorithm>

#include "board/Card.h"
#include "board/MapManager.h"
#include "board/RoomModules.h"
#include "combat/Pawn.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Toggle.h"
#include "player/GameDataManager.h"
#include "player/ItemProductData.h"
#include "player/RunStoryManager.h"
#include "ui/PanelActions.h"
#include "ui/TabBar.h"
#include "ui/TabPages.h"
#include "ui/TabToggle.h"

namespace tarnel {

namespace {
constexpr int kShowPieces = 14;
constexpr int kPotionId = 4000;

struct SampleRun {
    int32_t firstLayer, lastLayer, kills;
    int64_t dealt, taken;
    const char* enemy;
    int64_t blow;
    bool critical, bySkill;
    const char* endedAt;
};
constexpr SampleRun kSampleRuns[] = {
    {4, 9, 57, 48210, 16480, "精英的森林野狼", 412, true, false, "2026-12-23 21:40:00"},
    {1, 5, 31, 19875, 7320, "强力的吸血蝙蝠", 236, false, false, "2026-12-22 19:05:00"},
    {2, 2, 6, 2140, 1310, "普通的鼠怪", 97, false, false, "2026-12-20 08:15:00"},
};

// Luck grows with the rarity asked for: 0 gives 1 and 3 gives 7. The name and rarity come from the
// product of the piece that was made; with no piece or no product the run has no best piece.
std::optional<RunPiece> PieceFoundOn(const GameDataManager& data, int32_t layer, int rarity) {
    auto item = data.CreateNewEquipment(layer, 1 + 2 * rarity, rarity);
    const ItemProductData* product = item ? item->itemProductData() : nullptr;
    if (!product) return std::nullopt;
    return RunPiece{item->item_id, product->name, product->rarity, item->level};
}
}  // namespace

void FillRunHistoryForShow() {
    auto* story = engine::ModuleRegistry::TryGetInstance<RunStoryManager>();
    GameDataManager* data = GameDataManager::Loaded();
    if (!story || !data || !story->Runs().empty()) return;
    std::vector<RunStory> runs;
    int rarity = static_cast<int>(ItemRarity::Legendary);
    for (const SampleRun& sample : kSampleRuns) {
        RunStory run;
        run.firstLayer = sample.firstLayer;
        run.lastLayer = sample.lastLayer;
        run.enemiesDefeated = sample.kills;
        run.damageDealt = sample.dealt;
        run.damageTaken = sample.taken;
        // The rarity drops by one after each run: the first sample asks for Legendary, the third
        // for two ranks below it.
        run.bestPiece = PieceFoundOn(*data, sample.lastLayer, rarity--);
        run.killingBlow = KillingBlow{sample.enemy, sample.blow, sample.critical, sample.bySkill};
        run.endedAt = sample.endedAt;
        runs.push_back(std::move(run));
    }
    story->ShowSampleRuns(std::move(runs));
}

// Works on the live record and saves it, unlike the sample runs. Generated pieces vary by index:
// piece 5 is made for enemy_level + 1 with a luck of at least 11.
void FillInventoryForShow() {
    GameDataManager* data = GameDataManager::Loaded();
    if (!data || !data->GetNotEquipInventoryItems().empty()) return;
    // The loop below walks a copy of the drops, so a pickup may change the record's own list
    // meanwhile. Drops that belong to a group are not picked up.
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
    // One save after all the additions covers the whole top-up, and the hero's equipment view is
    // refreshed last.
    data->SaveGameUserData(false).Forget();
    ui::RefreshHeroEquipments();
}

// The first match in bag order wins. The fallback is the first item of the bag, which need not be
// equipment, so a caller cannot count on a worn piece to set against it.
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
    // False here can also mean "not yet": the tab exists but has not been claimed or cannot be
    // pressed at the moment.
    if (!tab->tabBar || !toggle || !toggle->IsInteractable()) return false;
    // A tab that is already on is not clicked again, yet the call still counts as a success.
    if (!toggle->IsOn()) toggle->Click({});
    return true;
}

// The pointer checks run from the map to the hero's card, so a true result also promises that
// these exist. A card already touched counts as a turn waiting to be played.
bool BoardSettled() {
    const MapManager* map = MapManager::Shown();
    return map && map->Hero && map->Hero->card && !map->IsBusy() && !map->cardTouched &&
           BoardRules::OfflineRewardDone();
}

// MapManager::Busy is a count apart from the map's own IsBusy(), and both must be clear. The
// replay gives a step only when this holds.
bool BoardIdle() {
    return BoardSettled() && MapManager::Busy == 0;
}

}  // namespace tarnel
