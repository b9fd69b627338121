/*
 * Shows the rarity chances for the player's lucky level and the next one, and buys that next
 * level. Activation wires the buttons once, then UpdateUI rebuilds every text from the live record
 * and the rarity table. A purchase awaits the data manager and calls UpdateUI again on success.
 * The panel keeps no copy of the level, so the record stays the single source for both the display
 * and the maximum-level check.
 */
#include "ui/UILuckyPanel.h"

#include <charconv>

#include "engine/scene/Node.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/LocalizationUtils.h"
#include "player/GameDataManager.h"
#include "player/ItemManager.h"
#include "ui/Interactable.h"
#include "ui/PanelActions.h"
#include "ui/PanelText.h"

namespace tarnel {

namespace {
// The table's weights are 32-bit floats: "28.54", not the digits of its double.
std::string Percent(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // to_chars writes no terminating null, so the string is built from the start and end pointers.
    return std::string(digits, end) + "%";
}

std::string Translated(std::string_view term, int32_t value) {
    return LocalizationUtils::GetTranslation(term, value).value_or("");
}

}  // namespace

void UILuckyPanel::Create() {
    // The flag outlives deactivation, so a reopened panel does not add its listeners twice and buy
    // two levels for one press.
    _created = true;
    if (upgradeButtton) upgradeButtton->onClick.AddListener([this] { OnUpgradeAction().Forget(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseAction(); });
}

void UILuckyPanel::OnEnable() {
    if (!_created) Create();
    FadeShow();
    UpdateUI();
}

void UILuckyPanel::UpdateUI() {
    GameUserData* record = GameDataManager::LiveRecord();
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    // Without a record or a table the texts keep what they last showed.
    if (!record || !items || items->rarityDataList.empty()) return;
    const int32_t level = record->lucky_level;
    ui::SetText(currentLevelText, Translated(CurrentLevelText, level));
    ui::SetText(currentCoinsText, engine::ToText(record->diamonds));
    const auto& rows = items->rarityDataList;
    const int32_t levels = LevelCount();
    const bool atMax = level >= levels;
    // Column 0 holds level 1. At level 3 the current chance is weights[2] and the next one
    // weights[3]; at level 0 the current text is blank and the next is weights[0]. At the last
    // level the next text is blank, as weights[level] would lie past the end.
    for (size_t i = 0; i < RarityCount && i < rows.size(); ++i) {
        const auto& weights = rows[i].probabilityByLevels;
        // Levels below 1 (a damaged record) show nothing rather than read outside the table.
        ui::SetText(
            currentLevelPercentTexts[i],
            level >= 1 && level <= levels ? Percent(weights[static_cast<size_t>(level - 1)]) : "");
        ui::SetText(nextLevelPercentTexts[i],
                    atMax || level < 0 ? "" : Percent(weights[static_cast<size_t>(level)]));
    }
    ui::SetText(nextLevelText, atMax ? LocalizationUtils::GetTranslation(MaxLevelText).value_or("")
                                     : Translated(NextLevelText, level + 1));
    ui::SetText(upgradeNeedCoinsText,
                atMax ? MaxLevelPrice
                      : engine::ToText(GameDataManager::GetUpLuckyLevelDiamonds(level + 1)));
    ui::SetInteractable(upgradeButtton, !atMax);
}

// The first row speaks for the whole table, so the other rows need at least as many columns. A
// missing or empty table gives 0, which makes OnUpgradeAction refuse any level from 0 up.
int32_t UILuckyPanel::LevelCount() {
    auto* items = engine::ModuleRegistry::TryGetInstance<ItemManager>();
    return items && !items->rarityDataList.empty()
               ? static_cast<int32_t>(items->rarityDataList[0].probabilityByLevels.size())
               : 0;
}

engine::Task<void> UILuckyPanel::OnUpgradeAction() {
    auto* data = engine::ModuleRegistry::TryGetInstance<GameDataManager>();
    if (!data || !data->gameUserData()) co_return;
    // The record's purchase has no upper bound; past the table no rarity could be drawn.
    if (data->gameUserData()->lucky_level >= LevelCount()) {
        ui::Tip(MaxLevelText);
        co_return;
    }
    // Taken before the await, because the panel may be destroyed while the purchase runs. The
    // result is still announced then; only the redraw depends on the handle.
    engine::NodeHandle self = GetNode()->Handle();
    engine::Task<std::optional<std::string>> upgrading = data->UpgradeLuckyLevel();
    const std::optional<std::string> refusal = co_await upgrading;
    if (refusal) {
        ui::Tip(*refusal);
        co_return;
    }
    ui::Tip(UpgradedTip);
    if (self) UpdateUI();
}

}  // namespace tarnel
