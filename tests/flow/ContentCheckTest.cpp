/*
 * Damages copies of the shipped content tables in memory and checks that CheckContentTables
 * reports each damage by name. ShippedTables loads the tables as JSON text keyed by table name,
 * and the edit helpers parse one table, change its rows and write the text back. The undamaged
 * tables must give no faults, which shows that a fault in the other test comes from its damage.
 */
#include "flow/ContentCheck.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "player/GameDataConfig.h"

namespace tarnel {
namespace {

using Json = nlohmann::json;

ContentTables ShippedTables() {
    ContentTables tables;
    // Taken by non-const reference so that the text can be moved out instead of copied.
    for (TextAsset& table : GameDataConfig::ReadContentTables())
        tables[table.name] = std::move(table.text);
    return tables;
}

// Rewrites the rows of one table.
void EditRows(ContentTables& tables, const std::string& name,
              const std::function<void(Json& rows)>& edit) {
    // at() throws for an unknown table name, so a misspelt name cannot pass as an edit.
    Json table = Json::parse(tables.at(name));
    edit(table["gameData"]);
    tables[name] = table.dump();
}

void RemoveRowsWhere(ContentTables& tables, const std::string& name, const char* key,
                     const Json& value) {
    EditRows(tables, name, [&](Json& rows) {
        // A row without the key yields null here, so it is kept unless null is the value to
        // remove.
        Json kept = Json::array();
        for (const Json& row : rows)
            if (row.value(key, Json()) != value) kept.push_back(row);
        rows = kept;
    });
}

TEST(ContentCheck, TheShippedTablesPass) {
    EXPECT_EQ(CheckContentTables(ShippedTables()), std::vector<std::string>{});
}

TEST(ContentCheck, EachDamageThatWouldStopPlayIsFoundAndNamed) {
    struct Case {
        const char* what;
        std::function<void(ContentTables&)> damage;
        const char* named;  // a part of the fault line
    } cases[] = {
        {"no Coin row", [](auto& t) { RemoveRowsWhere(t, "items", "effect", "Coin"); }, "coin"},
        {"no Mine row", [](auto& t) { RemoveRowsWhere(t, "items", "effect", "Mine"); }, "mine"},
        {"two Chest rows",
         [](auto& t) {
             EditRows(t, "items", [](Json& rows) {
                 for (const Json& row : rows)
                     if (row["effect"] == "Chest") {
                         // The loop must end right after this push: growing the array can
                         // invalidate the iterators it runs on.
                         rows.push_back(row);
                         break;
                     }
             });
         },
         "chest"},
        {"an empty enemy table",
         [](auto& t) { EditRows(t, "enemies", [](Json& r) { r = Json::array(); }); }, "enemies"},
        {"an empty rarity table",
         [](auto& t) { EditRows(t, "enemy_item_rarity", [](Json& r) { r = Json::array(); }); },
         "enemy_item_rarity"},
        {"rarity weights all 0",
         [](auto& t) {
             // The rows stay but none can be drawn, a different fault from the empty table above;
             // it is named by layer.
             EditRows(t, "enemy_item_rarity", [](Json& rows) {
                 for (Json& row : rows) row["weight"] = 0;
             });
         },
         "layer 1"},
        {"a truncated items file", [](auto& t) { t["items"].resize(t["items"].size() / 2); },
         "items"},
        {"no heroes file", [](auto& t) { t.erase("heroes"); }, "heroes"},
        {"no Common helmet to start with",
         [](auto& t) {
             // Assigning through a key adds it when it is absent, so both names must match the
             // table's keys exactly for the zeros to count.
             EditRows(t, "product_equipments", [](Json& rows) {
                 for (Json& row : rows)
                     if (row["item_type"] == "Head" && row["rarity"] == "Common") {
                         row["probability"] = 0;
                         row["proability_by_level"] = 0;
                     }
             });
         },
         "Head"},
        {"no potion to drop", [](auto& t) { RemoveRowsWhere(t, "product_items", "id", 4000); },
         "4000"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so damages do not add up.
        ContentTables tables = ShippedTables();
        c.damage(tables);
        std::vector<std::string> faults = CheckContentTables(tables);
        ASSERT_FALSE(faults.empty()) << c.what;
        // Only the first fault is compared, so the damage itself must be reported ahead of any
        // fault that follows from it.
        EXPECT_NE(faults.front().find(c.named), std::string::npos)
            << c.what << ": " << faults.front();
        EXPECT_NE(ContentErrorMessage(faults).find(faults.front()), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnel
