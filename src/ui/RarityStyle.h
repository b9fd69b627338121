#pragma once
// How a rarity looks on an item slot: the background and frame colours, and
// a shape mark on the frame so that rarities differ without colour too: one
// corner notch per step above Common (Rare two, Epic three, Legendary four)
// and, for Mythic, a gem on the top edge as well. The one table every slot,
// panel and card of the game reads.
#include <optional>

#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tarnel {

struct RarityStyle {
    engine::Color background;
    engine::Color frame;
    // Notched corners, clockwise from the top left.
    int notches = 0;
    bool gem = false;
};

// Four corners at most.
inline constexpr int MaxRarityNotches = 4;

// Nullopt is the empty slot: muted colours and no mark.
const RarityStyle& GetRarityStyle(std::optional<ItemRarity> rarity);

}  // namespace tarnel
