#pragma once
// The story of one run, from the hero's start to the hero's death: the layers
// it went through, what it fought, the best piece it found and the blow that
// ended it. Kept in the run history file as JSON.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "model/Enums.h"

namespace tarnel {

class JsonWriter;

struct RunPiece {
    int32_t itemId = 0;
    // The catalogue's plain name when it was found, so a later catalogue cannot blank it.
    std::string name;
    ItemRarity rarity = ItemRarity::Common;
    int32_t level = 0;

    // Rarity first, then level.
    bool IsBetterThan(const RunPiece& other) const;
    bool operator==(const RunPiece&) const = default;
};

struct KillingBlow {
    std::string enemyName;
    // As the damage text showed it.
    int64_t damage = 0;
    bool critical = false;
    bool bySkill = false;
    bool operator==(const KillingBlow&) const = default;
};

struct RunStory {
    int32_t firstLayer = 1;
    int32_t lastLayer = 1;
    int32_t enemiesDefeated = 0;
    // Health the blows and skills took away, so overkill does not count.
    int64_t damageDealt = 0;
    int64_t damageTaken = 0;
    std::optional<RunPiece> bestPiece;
    std::optional<KillingBlow> killingBlow;
    // The date-time text of the death; empty while the run goes on.
    std::string endedAt;

    void ReachLayer(int32_t layer);
    // Keeps `piece` when it beats the best so far.
    void Found(const RunPiece& piece);
    bool operator==(const RunStory&) const = default;
};

// As the run history file holds it.
void WriteJson(JsonWriter& w, const RunStory& story);
// Throws nlohmann's errors for a story of the wrong shape.
void from_json(const nlohmann::json& j, RunStory& story);

}  // namespace tarnel
