#pragma once
// The pictures of content/sprites.json, by location. The file is one JSON
// object of location -> entry; an entry has one of
//   "emoji": "🗡"                    a glyph of Noto Color Emoji
//   "png": "sprites/x.png"          a file below the content folder
//   "shape": "roundrect" | "ellipse" | "heart"
// and optionally "size": [w, h] (canvas units, default [100, 100]),
// "radius" and "border" (relative to the shorter side), "fill", "fill2"
// (vertical gradient end), "border_color" and "tint" as "#RRGGBB[AA]".
// An unknown location gives no picture and one error line, never a crash.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCatalog {
public:
    static SpriteCatalog& Get();

    // Reads content/sprites.json; false (and one error line naming the file) when it is unreadable.
    bool Load();
    bool LoadFromJson(std::string_view text, const std::string& origin = "sprites.json");
    Sprite Find(const std::string& location);
    bool Has(const std::string& location) const { return _sprites.count(location) > 0; }
    std::vector<std::string> Locations() const;
    void Clear();

private:
    std::unordered_map<std::string, std::shared_ptr<const SpriteDef>> _sprites;
    std::unordered_set<std::string> _reported;
};

}  // namespace engine
