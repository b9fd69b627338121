/*
 * Turns the shown board and the live player record into one JSON object. The two are looked up
 * separately, so either may be missing: the hero and the record then become null and the cards an
 * empty list. DumpState calls a small builder for each kind of object and nests the results. The
 * keys come out in the order they are assigned, because ordered_json keeps it, so two dumps can be
 * compared line by line.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "board/Card.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/services/ModuleRegistry.h"
#include "player/GameDataManager.h"

namespace tarnel {

namespace {
// A name as the player reads it, without its colour and size tags.
std::string PlainText(const std::string& rich) {
    // Static, so the pattern is compiled once. "<b>Rat</b>" becomes "Rat", while a lone "<"
    // without its ">" stays.
    static const std::regex tags("<[^<>]*>");
    return std::regex_replace(rich, tags, "");
}

nlohmann::ordered_json Optional(const OptionalDouble& v) {
    return v ? nlohmann::ordered_json(*v) : nullptr;
}

nlohmann::ordered_json DumpCard(const Card& card) {
    nlohmann::ordered_json c;
    c["x"] = static_cast<int>(std::lround(card.MapPosition.x));
    c["y"] = static_cast<int>(std::lround(card.MapPosition.y));
    c["entity"] = EnumName(card.GetEntity());
    c["name"] = card.Name ? nlohmann::ordered_json(PlainText(*card.Name)) : nullptr;
    c["health"] = Optional(card.Health);
    c["max_health"] = Optional(card.MaxHealth);
    // Only runs that play the odds list them, so other dumps stay as they were.
    if (auto odds = card.ShownOdds())
        c["odds"] = {{"win_chance", odds->winChance},
                     {"health_left", odds->healthLeft},
                     {"fights", odds->fights}};
    return c;
}

nlohmann::ordered_json DumpHero(const Hero& hero) {
    nlohmann::ordered_json h;
    h["name"] = hero.Name;
    h["level"] = hero.Level;
    h["health"] = hero.Health();
    nlohmann::ordered_json stats;
    for (int t = 0; t < static_cast<int>(StatType::Max); ++t) {
        auto type = static_cast<StatType>(t);
        // A hero without a combat component still lists each stat, as 0, so the keys stay the
        // same.
        stats[EnumName(type)] =
            hero.combatComponent ? hero.combatComponent->stats.GetValue(type) : 0.0;
    }
    h["stats"] = stats;
    return h;
}
nlohmann::ordered_json DumpItem(const ItemUserData& item) {
    nlohmann::ordered_json i;
    i["uid"] = item.uid;
    i["item_id"] = item.item_id;
    i["level"] = item.level;
    i["count"] = item.count;
    return i;
}

nlohmann::ordered_json DumpRecord(const GameUserData& record) {
    nlohmann::ordered_json r;
    r["layer"] = record.enemy_level;
    r["coins"] = record.coins;
    r["diamonds"] = record.diamonds;
    r["level"] = record.level;
    r["exp"] = record.exp;
    r["energy"] = record.energy;
    // Made an array up front: an empty inventory is written as [] and not as null.
    nlohmann::ordered_json inventory = nlohmann::ordered_json::array();
    for (const auto& item : record.inventory_items) inventory.push_back(DumpItem(*item));
    r["inventory"] = inventory;
    r["equipment_slots"] = record.equipment_slots;
    return r;
}

}  // namespace

nlohmann::ordered_json DumpState() {
    nlohmann::ordered_json state;
    MapManager* map = MapManager::Shown();
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    if (map) {
        std::vector<Card*> sorted = map->GetCards();
        // Sorts a copy of the list, so the board's own order is untouched. The highest y comes
        // first and x rises within a row: (0,2), (1,2), (0,1).
        std::sort(sorted.begin(), sorted.end(), [](Card* a, Card* b) {
            if (a->MapPosition.y != b->MapPosition.y) return a->MapPosition.y > b->MapPosition.y;
            return a->MapPosition.x < b->MapPosition.x;
        });
        for (Card* card : sorted) cards.push_back(DumpCard(*card));
    }
    state["cards"] = cards;
    state["hero"] = map && map->Hero ? DumpHero(*map->Hero) : nullptr;
    const GameUserData* record = GameDataManager::LiveRecord();
    state["record"] = record ? DumpRecord(*record) : nullptr;
    return state;
}

}  // namespace tarnel
