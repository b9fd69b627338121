#include "app/ScreenOpener.h"

#include <functional>

#include "app/ScreenContent.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "flow/patch/PatchWindow.h"
#include "model/CombatEventDefine.h"
#include "model/PatchEventDefine.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "player/ItemUserData.h"
#include "player/TimeManager.h"
#include "services/AdManager.h"
#include "ui/TabPages.h"
#include "ui/UIAboutWindow.h"

namespace tarnel {

namespace {
struct Screen {
    std::string_view name;
    std::function<void()> open;
};

// As the hero's death leaves it: the time of death kept, so the countdown runs.
void ShowDeath() {
    auto* data = engine::ModuleRegistry::Contains<GameDataManager>()
                     ? engine::ModuleRegistry::GetInstance<GameDataManager>()
                     : nullptr;
    if (data && data->gameUserData())
        data->gameUserData()->restart_time = TimeManager::Instance()->GetCurrentTime();
    CombatEventDefine::GameOver::SendEventMessage();
}

// The start-up window half way through a download of ten files, 6 MB.
void ShowPatchHalfWay() {
    PatchWindow* window = PatchWindow::Instantiate();
    if (!window) return;
    // Drawn over the board and its windows, as nothing else shows at start-up.
    engine::SceneManager::Get().DontDestroyOnLoad(window->GetNode());
    PatchEventDefine::DownloadProgressUpdate::SendEventMessage(10, 5, 6 << 20, 3 << 20);
}

void OpenInventory() {
    FillInventoryForShow();
    ui::ShowTabPage("PanelInventory").Forget();
}

void OpenItemInfo() {
    FillInventoryForShow();
    if (auto item = ItemToCompare()) UIEventDefine::ShowItemInfo::SendEventMessage(item);
}

// Pieces rolled as the game rolls them (a chest's three, the premium
// chest's), then the popup's message with them.
template <typename Message>
engine::Task<void> OfferRolled(engine::Task<ItemUserDataList> (GameDataManager::*roll)()) {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) co_return;
    FillInventoryForShow();
    engine::Task<ItemUserDataList> rolling = (data->*roll)();
    Message::SendEventMessage(co_await rolling);
}

void OpenChooseItem() {
    OfferRolled<UIEventDefine::ChooseItem>(&GameDataManager::DropChestGroupEuipments).Forget();
}

void OpenPremiumTreasure() {
    OfferRolled<UIEventDefine::PremiumTreasure>(&GameDataManager::GetPermiumTreasures).Forget();
}

// The record's first piece of equipment, owned before dropped; a record with
// none is shown a newly rolled piece of its level.
std::shared_ptr<ItemUserData> SomeEquipment() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    GameUserData* record = GameDataManager::LiveRecord();
    if (!data || !record) return nullptr;
    for (const auto* items : {&record->inventory_items, &record->drop_items})
        for (const auto& item : *items)
            if (item && item->attributes) return item;
    return data->CreateNewEquipment(record->level, record->lucky_level, 0);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"tips", [] { UIEventDefine::ShowTips::SendEventMessage("金币不足"); }},
        {"confirm", [] { UIEventDefine::Confirm::SendEventMessage("是否进入下一层", {}, 2); }},
        {"death", ShowDeath},
        {"energy", [] { UIEventDefine::ShowEnergyPanel::SendEventMessage(); }},
        // Three and a half hours away, paid at a bank of 20 coins a minute.
        {"offline", [] { UIEventDefine::OfflineReward::SendEventMessage(12600, 4200); }},
        {"buildings", [] { ui::ShowTabPage("PanelBuildings").Forget(); }},
        {"settings", [] { ui::ShowTabPage("PanelSettings").Forget(); }},
        {"lucky", [] { UIEventDefine::LuckyWindow::SendEventMessage(); }},
        {"strengthen", [] { UIEventDefine::StrengthEquipment::SendEventMessage(SomeEquipment()); }},
        {"upgrade", [] { UIEventDefine::UpgradeInventory::SendEventMessage(); }},
        {"ad",
         [] {
             if (AdManager* ads = AdManager::Instance()) ads->ShowRewardAd({});
         }},
        {"inventory", OpenInventory},
        {"iteminfo", OpenItemInfo},
        {"choose", OpenChooseItem},
        {"premium", OpenPremiumTreasure},
        {"home", [] { SceneEventDefine::ChangeToHomeScene::SendEventMessage(); }},
        {"patch", ShowPatchHalfWay},
        {"about",
         [] {
             engine::WindowManager::Get()
                 .OpenWindowAsync<UIAboutWindow>(UIAboutWindow::Location)
                 .Forget();
         }},
    };
    return screens;
}

const Screen* Find(std::string_view name) {
    for (const Screen& screen : Screens())
        if (screen.name == name) return &screen;
    return nullptr;
}
}  // namespace

bool IsOpenableScreen(std::string_view name) {
    return Find(name) != nullptr;
}

std::string OpenableScreenNames() {
    std::string names;
    for (const Screen& screen : Screens())
        names += (names.empty() ? "" : ", ") + std::string(screen.name);
    return names;
}

void OpenScreen(std::string_view name) {
    if (const Screen* screen = Find(name)) screen->open();
}

}  // namespace tarnel
