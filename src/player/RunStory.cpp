/*
 * Gathers the facts of one run and converts them to and from JSON. WriteJson and from_json have to
 * agree on key names and types, since a mismatch in a required key throws and RunHistoryFile::Load
 * then gives up the whole history. Optional parts are left out when absent, and reading takes a
 * missing key as none.
 */
#include "player/RunStory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "player/JsonWriter.h"

namespace tarnel {

namespace {
using nlohmann::json;

// The range is checked before the cast, so a number outside Common to Mythic never becomes an
// ItemRarity. The error is of the library's own type, like those for a wrong shape.
ItemRarity RarityOf(const json& j) {
    const int value = j.get<int>();
    if (value < static_cast<int>(ItemRarity::Common) ||
        value > static_cast<int>(ItemRarity::Mythic))
        throw json::out_of_range::create(406, "rarity out of range", &j);
    return static_cast<ItemRarity>(value);
}

// Counts read back never below zero: a hand-edited file cannot show a negative total.
template <typename T>
T Count(const json& j, const char* key) {
    // T is spelled out because the literal 0 is an int, while the count may be an int64_t.
    return std::max<T>(0, j.at(key).get<T>());
}
}  // namespace

bool RunPiece::IsBetterThan(const RunPiece& other) const {
    // A Mythic piece of level 1 beats a Common one of level 50. Equal rarity and level is not
    // better, so Found keeps the earlier piece.
    if (rarity != other.rarity) return rarity > other.rarity;
    return level > other.level;
}

void RunStory::ReachLayer(int32_t layer) {
    lastLayer = std::max(lastLayer, layer);
}

void RunStory::Found(const RunPiece& piece) {
    if (!bestPiece || piece.IsBetterThan(*bestPiece)) bestPiece = piece;
}

// Keys in sorted order, as the JSON library writes an object.
void WriteJson(JsonWriter& w, const RunStory& story) {
    w.BeginObject();
    if (const auto& piece = story.bestPiece) {
        w.Key("best_piece");
        w.BeginObject();
        w.Key("item_id");
        w.Integer(piece->itemId);
        w.Key("level");
        w.Integer(piece->level);
        w.Key("name");
        w.String(piece->name);
        w.Key("rarity");
        // Stored as the enum's number, so renumbering ItemRarity would change what existing files
        // say.
        w.Integer(static_cast<int>(piece->rarity));
        w.EndObject();
    }
    w.Key("damage_dealt");
    w.Integer(story.damageDealt);
    w.Key("damage_taken");
    w.Integer(story.damageTaken);
    if (!story.endedAt.empty()) {
        w.Key("ended_at");
        w.String(story.endedAt);
    }
    w.Key("enemies_defeated");
    w.Integer(story.enemiesDefeated);
    w.Key("first_layer");
    w.Integer(story.firstLayer);
    if (const auto& blow = story.killingBlow) {
        w.Key("killing_blow");
        w.BeginObject();
        w.Key("critical");
        w.Bool(blow->critical);
        w.Key("damage");
        w.Integer(blow->damage);
        w.Key("enemy");
        w.String(blow->enemyName);
        w.Key("skill");
        w.Bool(blow->bySkill);
        w.EndObject();
    }
    w.Key("last_layer");
    w.Integer(story.lastLayer);
    w.EndObject();
}

void from_json(const json& j, RunStory& story) {
    // Clears what `story` held before, or an old best piece or killing blow would survive when its
    // key is missing.
    story = RunStory{};
    story.firstLayer = std::max(1, j.at("first_layer").get<int32_t>());
    // A first_layer of 5 with a last_layer of 3 reads as 5 and 5, so a run never ends below its
    // start.
    story.lastLayer = std::max(story.firstLayer, j.at("last_layer").get<int32_t>());
    story.enemiesDefeated = Count<int32_t>(j, "enemies_defeated");
    story.damageDealt = Count<int64_t>(j, "damage_dealt");
    story.damageTaken = Count<int64_t>(j, "damage_taken");
    if (const auto piece = j.find("best_piece"); piece != j.end())
        story.bestPiece =
            RunPiece{piece->at("item_id").get<int32_t>(), piece->at("name").get<std::string>(),
                     RarityOf(piece->at("rarity")), piece->at("level").get<int32_t>()};
    // The braces fill the fields in the struct's order, not the sorted key order. The two bools at
    // the end could be swapped without a compile error.
    if (const auto blow = j.find("killing_blow"); blow != j.end())
        story.killingBlow =
            KillingBlow{blow->at("enemy").get<std::string>(), Count<int64_t>(*blow, "damage"),
                        blow->at("critical").get<bool>(), blow->at("skill").get<bool>()};
    story.endedAt = j.value("ended_at", std::string());
}

}  // namespace tarnel
