#pragma once
// What a hero is made of beyond its base stats, as the player's record holds
// it: the permanent bonuses, the pieces worn and the health kept between
// boards. The record's module installs the loadout of the live record.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/Enums.h"

namespace tarnel {

struct WornPiece {
    // The catalogue's item type: the source of the piece's attribute modifiers.
    ItemType type = ItemType::Head;
    int32_t level = 0;
    std::vector<std::pair<StatType, double>> attributes;
    // The catalogue entry's skill, then the rolled ones; 0 grants nothing.
    std::vector<int32_t> skills;
};

class HeroLoadout {
  public:
    virtual ~HeroLoadout() = default;
    // One bonus per StatType number.
    virtual std::vector<double> Bonuses() const = 0;
    // Nothing for an empty slot, a piece the record lacks or one the catalogue does not know.
    virtual std::optional<WornPiece> Worn(int32_t slot) const = 0;
    // Nothing while the record holds none.
    virtual std::optional<double> KeptHealth() const = 0;

    // Null while no record is loaded.
    static const HeroLoadout* Current();
    static void Install(const HeroLoadout* loadout);
};

}  // namespace tarnel
