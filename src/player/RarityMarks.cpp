/*
 * Indexes a static table by the rarity's number; a negative or too large one gets the first mark.
 */
#include "player/RarityMarks.h"

#include <array>

namespace tarnel {

const std::string& RarityMark(ItemRarity rarity) {
    static const std::array<std::string, 6> marks = {"●", "▲", "◆", "★", "★★", "★★★"};
    const auto index = static_cast<size_t>(rarity);
    return index < marks.size() ? marks[index] : marks.front();
}

}  // namespace tarnel
