/*
 * Turns a rarity into a row of a constant table. The returned references point to static data, so
 * callers may keep them.
 */
#include "ui/RarityStyle.h"

#include <array>

namespace tarnel {

namespace {
using engine::Color;

// The frame colours are the rarity rows' colours.
constexpr std::array<RarityStyle, 6> kStyles{{
    {Color::Rgb(58, 60, 70), Color::Rgb(0xD7, 0xD7, 0xD7), 0, false},
    {Color::Rgb(30, 70, 42), Color::Rgb(0x25, 0xD1, 0x43), 1, false},
    {Color::Rgb(24, 56, 88), Color::Rgb(0x32, 0xA2, 0xE9), 2, false},
    {Color::Rgb(70, 28, 84), Color::Rgb(0xD0, 0x2A, 0xE7), 3, false},
    {Color::Rgb(88, 52, 20), Color::Rgb(0xF3, 0x8C, 0x24), 4, false},
    {Color::Rgb(88, 24, 32), Color::Rgb(0xDB, 0x33, 0x44), 4, true},
}};
constexpr RarityStyle kEmpty{Color::Rgb(26, 28, 40), Color::Rgb(64, 68, 92), 0, false};
}  // namespace

const RarityStyle& GetRarityStyle(std::optional<ItemRarity> rarity) {
    if (!rarity) return kEmpty;
    // Rows must follow the numeric order of ItemRarity. A negative value turns into a huge index,
    // so it gets kEmpty just as 6 does, while 5 gets the last row.
    const auto index = static_cast<size_t>(*rarity);
    return index < kStyles.size() ? kStyles[index] : kEmpty;
}

}  // namespace tarnel
