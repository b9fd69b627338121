/*
 * Parses six configuration tables out of their JSON text and gathers a line of text for each
 * problem into one shared vector. Rows turns a table into typed rows, and the Check functions then
 * look for the particular rows that play depends on. A table that could not be read reaches its
 * check as an empty vector and the check returns at once, so one broken table is not reported
 * twice. ContentErrorMessage joins the lines under a fixed heading for the player.
 */
#include "flow/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "board/MapInitializerManager.h"
#include "combat/CombatData.h"
#include "model/GameConfigFields.h"
#include "player/ItemProductData.h"

namespace tarnel {

namespace {

// Board items the map generator asks for by effect; each must be one row.
constexpr std::array BoardItemEffects = {"coin", "mine", "chest"};

// Both failures, a missing name and text that does not parse, add their own line to `faults` and
// give back an empty vector, so callers can go on to the next table.
template <typename Row>
std::vector<Row> Rows(const ContentTables& tables, const std::string& name,
                      std::vector<std::string>& faults) {
    auto it = tables.find(name);
    if (it == tables.end()) {
        faults.push_back("the table " + name + " is missing");
        return {};
    }
    auto rows = ParsedTable<Row>(name, it->second);
    if (!rows) {
        faults.push_back("the table " + name + " is empty or unreadable");
        return {};
    }
    return *rows;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

void CheckBoardItems(const std::vector<ItemData>& items, std::vector<std::string>& faults) {
    // Without this return an unreadable table would add three more lines, one for each effect.
    if (items.empty()) return;
    for (const char* effect : BoardItemEffects) {
        // Duplicates fail as well as absences: rows with the effects "Coin" and "coin" both match
        // "coin", so the line ends in "not 2".
        const auto count = std::count_if(items.begin(), items.end(), [&](const ItemData& row) {
            return Lower(row.effect) == effect;
        });
        if (count != 1)
            faults.push_back("the table items needs one row with the effect " +
                             std::string(effect) + ", not " + std::to_string(count));
    }
}

// A layer-1 enemy needs a rarity that can be drawn there; later layers only add rarities.
void CheckEnemyRarities(const std::vector<EnemyItemRarity>& rows,
                        std::vector<std::string>& faults) {
    if (rows.empty()) return;
    if (std::none_of(rows.begin(), rows.end(),
                     [](const EnemyItemRarity& row) { return row.GetWeight(1) > 0; }))
        faults.push_back("the table enemy_item_rarity has no weight above 0 at layer 1");
}

// A new player's ten starting pieces are drawn among the Common pieces of each slot.
void CheckStartingEquipment(const std::vector<ItemProductData>& equipment,
                            std::vector<std::string>& faults) {
    if (equipment.empty()) return;
    for (int type = 0; type < static_cast<int>(ItemType::EquipmentSlotCount); ++type) {
        // All three conditions must hold in the same row; a Common piece of weight 0 beside a
        // rarer piece of positive weight leaves the slot undrawable.
        const bool drawable =
            std::any_of(equipment.begin(), equipment.end(), [type](const ItemProductData& e) {
                return static_cast<int>(e.item_type) == type && e.rarity == ItemRarity::Common &&
                       e.GetWeight(1) > 0;
            });
        if (!drawable)
            faults.push_back("the table product_equipments has no Common " +
                             EnumName(static_cast<ItemType>(type)) + " with a weight above 0");
    }
}

void CheckDropItem(const std::vector<ItemProductData>& items, std::vector<std::string>& faults) {
    if (items.empty()) return;
    if (std::none_of(items.begin(), items.end(), [](const ItemProductData& e) {
            return e.id == MapInitializerManager::kDropItemId;
        }))
        faults.push_back("the table product_items has no item " +
                         std::to_string(MapInitializerManager::kDropItemId));
}

}  // namespace

std::vector<std::string> CheckContentTables(const ContentTables& tables) {
    std::vector<std::string> faults;
    // The rows of heroes and enemies are dropped: these calls matter for the lines they add to
    // `faults`.
    Rows<HeroData>(tables, "heroes", faults);
    Rows<EnemyData>(tables, "enemies", faults);
    CheckBoardItems(Rows<ItemData>(tables, "items", faults), faults);
    CheckEnemyRarities(Rows<EnemyItemRarity>(tables, "enemy_item_rarity", faults), faults);
    CheckDropItem(Rows<ItemProductData>(tables, "product_items", faults), faults);
    CheckStartingEquipment(Rows<ItemProductData>(tables, "product_equipments", faults), faults);
    return faults;
}

std::string ContentErrorMessage(const std::vector<std::string>& faults) {
    std::string message = "游戏数据已损坏，无法开始。请重新安装游戏。\n";
    // The heading already ends in a newline and each fault starts with one, so a blank line
    // separates the heading from the first fault.
    for (const std::string& fault : faults) message += "\n" + fault;
    return message;
}

}  // namespace tarnel
