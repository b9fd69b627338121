/*
 * Shows the bank and treasure buildings with the player's coins and diamonds, and starts their
 * upgrades. Each activation redraws everything from the live record, then listens for coin and
 * diamond changes until OnDisable. The bank is upgraded here through the data manager and redrawn
 * on success. The treasure button only sends a message that opens the lucky popup; the new level
 * comes back through the diamonds listener.
 */
#include "ui/UIPanelBuildings.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "model/UIEventDefine.h"
#include "player/GameDataManager.h"
#include "ui/ChangeFlash.h"
#include "ui/Interactable.h"
#include "ui/PanelActions.h"
#include "ui/PanelText.h"

namespace tarnel {

namespace {
// Level 0 means not built and gives an empty text instead of "Lv.0".
std::string LevelText(int32_t level) {
    return level > 0 ? "Lv." + engine::ToText(level) : "";
}

std::string Production(int32_t level) {
    return LocalizationUtils::GetTranslation(UIPanelBuildings::ProduceText,
                                             GameDataManager::BankPeriodSeconds,
                                             GameDataManager::GetBankProduceCoins(level))
        .value_or("");
}

// The nodes are used unchecked, so the lists must not hold null entries.
void ShowAll(const std::vector<engine::Node*>& nodes, bool shown) {
    for (engine::Node* node : nodes) node->SetActive(shown);
}
}  // namespace

void UIPanelBuildings::Create() {
    _created = true;
    if (upgradeBankButton)
        upgradeBankButton->onClick.AddListener([this] { OnUpgradeBank().Forget(); });
    if (upgradeTreasureButton)
        upgradeTreasureButton->onClick.AddListener([this] { OnUpgradeTreasure(); });
}

void UIPanelBuildings::OnEnable() {
    if (!_created) Create();
    UpdateBank();
    UpdateTreasure();
    // Remembered so that OnDisable can tell whether the module it subscribed to is still the one
    // in the registry.
    _data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (GameUserData* record = GameDataManager::LiveRecord()) {
        // The listeners are added further down, so the present amounts are written here first.
        // This also plays the change flash on each opening.
        UpdateCoins(record->coins);
        UpdateDiamonds(record->diamonds);
    }
    if (!_data) return;
    // Every activation adds new listeners, so the ids are kept for OnDisable; left in place, they
    // would pile up and call a closed panel.
    _coinsId = _data->OnCoinsUpdateAction.AddListener([this](int32_t v) { UpdateCoins(v); });
    _diamondsId =
        _data->OnDiamondsUpdateAction.AddListener([this](int32_t v) { UpdateDiamonds(v); });
}

void UIPanelBuildings::OnDisable() {
    // A module made again since then holds other listeners under the same ids.
    if (_data && _data == engine::ModuleRegistry::TryGetInstance<GameDataManager>()) {
        _data->OnCoinsUpdateAction.RemoveListener(_coinsId);
        _data->OnDiamondsUpdateAction.RemoveListener(_diamondsId);
    }
    _data = nullptr;
}

void UIPanelBuildings::UpdateBank() {
    GameUserData* record = GameDataManager::LiveRecord();
    if (!record) return;
    const int32_t level = record->bank_level;
    ui::SetText(bankLevelText, LevelText(level));
    ui::SetText(descText, level > 0 ? Production(level) : "");
    if (notBuiltObj) notBuiltObj->SetActive(level <= 0);
    // With a maximum of 10, level 9 still offers an upgrade (10 > 10 is false), while level 10 is
    // at the end (11 > 10). An unbuilt bank at level 0 shows no production of its own, but the
    // output and price of level 1.
    const bool atMax = level + 1 > GameDataManager::GetBankMaxLevel();
    // The two lists are opposites: one is visible below the maximum, the other at it.
    ShowAll(maxLevelDisableObjs, !atMax);
    ShowAll(maxLevelEnableObjs, atMax);
    ui::SetText(nextLevelDescText, atMax ? "" : Production(level + 1));
    ui::SetText(
        upgradeNumText,
        atMax ? ""
              : "<sprite=0>" + engine::ToText(GameDataManager::GetBankUpgradeCoins(level + 1)));
    ui::SetInteractable(upgradeBankButton, !atMax);
}

void UIPanelBuildings::UpdateTreasure() {
    if (GameUserData* record = GameDataManager::LiveRecord())
        ui::SetText(treasureLevelText, LevelText(record->lucky_level));
}

void UIPanelBuildings::UpdateCoins(int32_t amount) {
    if (!coinsText) return;
    coinsText->SetText(engine::ToText(amount));
    ui::PlayChangeFlash(coinsText->GetNode());
}

void UIPanelBuildings::UpdateDiamonds(int32_t amount) {
    if (!diamondsText) return;
    diamondsText->SetText(engine::ToText(amount));
    ui::PlayChangeFlash(diamondsText->GetNode());
    // A lucky level bought in the popup is announced with the diamonds it cost.
    UpdateTreasure();
}

engine::Task<void> UIPanelBuildings::OnUpgradeBank() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) co_return;
    // The panel may be destroyed while the upgrade is awaited. The tip appears either way, but the
    // redraw needs a live panel.
    engine::NodeHandle self = GetNode()->Handle();
    engine::Task<std::optional<std::string>> upgrading = data->UpgradeBank();
    const std::optional<std::string> refusal = co_await upgrading;
    if (refusal) {
        ui::Tip(*refusal);
        co_return;
    }
    if (self) UpdateBank();
    ui::Tip(UpgradedTip);
}

// Nothing is bought or redrawn here: UIManagerWindow answers the message by spawning the lucky
// popup.
void UIPanelBuildings::OnUpgradeTreasure() {
    UIEventDefine::LuckyWindow::SendEventMessage();
}

}  // namespace tarnel
