// Any text as one of the configuration tables: the first byte picks the
// table, the rest is its text. The table goes through its loader, and the
// start-up check runs over the shipped tables with that one replaced. The
// content reader must take the texts the JSON library takes, with the same
// values, and refuse the rest; it aborts otherwise.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/CombatData.h"
#include "engine/core/JsonDocument.h"
#include "flow/ContentCheck.h"
#include "model/GameConfigFields.h"
#include "player/GameDataConfig.h"
#include "player/ItemProductData.h"

namespace {

// The shipped tables cut to their first rows, so each run stays fast.
const tarnel::ContentTables& ShippedTables() {
    static const tarnel::ContentTables tables = [] {
        tarnel::ContentTables read;
        for (tarnel::TextAsset& table : tarnel::GameDataConfig::ReadContentTables()) {
            nlohmann::json rows = nlohmann::json::parse(table.text)["gameData"];
            if (rows.size() > 12) rows.erase(rows.begin() + 12, rows.end());
            read[table.name] = nlohmann::json{{"gameData", rows}}.dump();
        }
        return read;
    }();
    return tables;
}

void Load(const std::string& name, const std::string& text) {
    using namespace tarnel;
    if (name == "heroes") ParseTable<HeroData>(name, text);
    if (name == "enemies") ParseTable<EnemyData>(name, text);
    if (name == "items") ParseTable<ItemData>(name, text);
    if (name == "enemy_item_rarity") ParseTable<EnemyItemRarity>(name, text);
    if (name == "product_items" || name == "product_equipments")
        ParseTable<ItemProductData>(name, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const names[] = {
        "heroes", "enemies", "items", "enemy_item_rarity", "product_items", "product_equipments"};
    if (size == 0) return 0;
    const std::string name = names[data[0] % std::size(names)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto document = engine::JsonDocument::Parse(text);
    const auto tree = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.has_value() == tree.is_discarded()) std::abort();
    if (document && document->Root().ToTree() != tree) std::abort();
    Load(name, text);
    tarnel::ContentTables tables = ShippedTables();
    tables[name] = text;
    tarnel::CheckContentTables(tables);
    return 0;
}
