#pragma once
// The pictures of content/sprites.json, by location. A location that is not
// in the catalogue gives an empty sprite and one error line (once per
// location), never a crash.
//
// File format: one JSON object mapping a location to an entry:
//   "Card/Frame_Common": { "shape": "roundrect", "size": [320, 427], "radius": 0.08,
//                          "border": 0.03, "fill": "#2B2B3A", "fill2": "#1A1A24",
//                          "border_color": "#9A9A9A" },
//   "Hero":              { "emoji": "🧙", "size": [160, 160] },
//   "Background":        { "png": "pictures/background.png", "tint": "#FFFFFFCC" }
// Exactly one of "emoji" (a UTF-8 glyph), "png" (a path below content/) or
// "shape" ("roundrect", "ellipse" or "heart"). Optional: "size" [w, h]
// (default [100, 100]); "radius" and "border" (floats, in units of the shorter
// side); colours "fill", "fill2" (a vertical gradient from fill to fill2),
// "border_color" and "tint", each "#RRGGBB" or "#RRGGBBAA".
// A bad entry is skipped with one error line; the others still load.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCatalog {
  public:
    static SpriteCatalog& Get();

    // Reads DataFolder::ContentPath() / "sprites.json"; false (one error line
    // naming the file) when it is missing or not JSON. The text the catalogue
    // holds already is not parsed again (the entry scene loads it again in
    // case the content update brought a new one).
    bool Load();
    // Replaces the catalogue with the entries of `text`; `source` names it in error lines.
    bool LoadFromJson(std::string_view text, const std::string& source = "sprites.json");

    Sprite Find(const std::string& location) const;
    // The sprite when the catalogue has the location, without an error line otherwise.
    std::optional<Sprite> FindKnown(const std::string& location) const;
    // Changes whenever the catalogue is replaced or cleared: sprites found
    // in it before may be gone or stand for other pictures since.
    unsigned long long Version() const { return _version; }
    bool Has(const std::string& location) const { return _sprites.count(location) > 0; }
    // Sorted.
    std::vector<std::string> Locations() const;
    void Clear();

  private:
    std::unordered_map<std::string, std::shared_ptr<const SpriteDef>> _sprites;
    mutable std::unordered_set<std::string> _reportedMissing;
    std::string _loadedText;  // what Load() last read and parsed
    unsigned long long _version = 1;
};

// One location's sprite, looked up in the catalogue again only after the
// catalogue changed: builders that make the same pictures for every card and
// slot keep one per picture instead of hashing its name each time.
class CatalogSprite {
  public:
    explicit CatalogSprite(std::string location) : _location(std::move(location)) {}
    const Sprite& Get() const;

  private:
    std::string _location;
    mutable Sprite _sprite;
    mutable unsigned long long _version = 0;  // of the catalogue _sprite was found in
};

}  // namespace engine
