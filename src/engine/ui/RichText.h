#pragma once
// The rich-text tags the game writes: <color=#RRGGBB> or <color=#RRGGBBAA>,
// <size=N>, <b> with their closing tags, and <sprite=N> (the inline coin
// icon). Tags nest; a tag that is unknown, malformed or closes nothing is
// shown as plain text. An unclosed tag styles the rest of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color{};  // absent: the component's colour
    std::optional<float> size{};   // absent: the component's font size
    bool bold = false;
    bool isSprite = false;  // an inline picture; `text` is empty
    bool operator==(const TextRun&) const = default;
};

// Adjacent text with the same style comes back as one run.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
