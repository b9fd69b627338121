/*
 * Turns the JSON catalogue into shared sprite definitions keyed by location and hands them out.
 * Load reads the file and passes its text to LoadFromJson, which empties the catalogue and runs an
 * EntryReader over each entry, keeping the ones that read without an error. Each Clear raises the
 * version, and CatalogSprite compares that number with its own to know when to look its sprite up
 * again.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <optional>

#include "engine/core/DataFolder.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/services/AssetService.h"

namespace engine {

namespace {

using Json = JsonValue;

// Reads one entry into `def`; returns what is wrong with it, or nothing.
class EntryReader {
  public:
    EntryReader(const Json& entry, SpriteDef& def) : _entry(entry), _def(def) {}

    // Stops at the first error, which may leave the definition half filled, so the caller must
    // drop it then. Keys that are absent leave the defaults of SpriteDef in place.
    std::optional<std::string> Read() {
        if (!_entry.IsObject()) return "is not an object";
        if (auto error = ReadKind()) return error;
        if (auto error = ReadSize()) return error;
        for (auto [key, target] : {std::pair{"radius", &_def.radius}, {"border", &_def.border}})
            if (auto error = ReadFloat(key, *target)) return error;
        for (auto [key, target] : {std::pair{"fill", &_def.fill},
                                   {"fill2", &_def.fill2},
                                   {"border_color", &_def.borderColor},
                                   {"tint", &_def.tint}})
            if (auto error = ReadColor(key, *target)) return error;
        return std::nullopt;
    }

  private:
    std::optional<std::string> ReadKind() {
        int kinds = 0;
        if (auto emoji = String("emoji")) {
            ++kinds;
            _def.kind = SpriteKind::Emoji;
            _def.emoji = *emoji;
        }
        if (auto png = String("png")) {
            ++kinds;
            _def.kind = SpriteKind::Png;
            _def.file = *png;
        }
        if (auto shape = String("shape")) {
            ++kinds;
            _def.kind = SpriteKind::Shape;
            if (*shape == "roundrect")
                _def.shape = ShapeKind::RoundRect;
            else if (*shape == "ellipse")
                _def.shape = ShapeKind::Ellipse;
            else if (*shape == "heart")
                _def.shape = ShapeKind::Heart;
            else
                return "has an unknown shape \"" + *shape + "\"";
        }
        // Counting, rather than stopping at the first match, catches an entry with both "emoji"
        // and "png" (2) as well as one with none (0). A key whose value is not a string counts as
        // absent.
        if (kinds != 1) return "needs exactly one of \"emoji\", \"png\" or \"shape\"";
        return std::nullopt;
    }

    std::optional<std::string> ReadSize() {
        const Json* size = _entry.Find("size");
        if (!size) return std::nullopt;
        if (!size->IsArray() || size->Size() != 2 || !(*size)[0].IsNumber() ||
            !(*size)[1].IsNumber())
            return "has a \"size\" that is not [w, h]";
        _def.size = {static_cast<float>((*size)[0].Number()),
                     static_cast<float>((*size)[1].Number())};
        return std::nullopt;
    }

    std::optional<std::string> ReadFloat(const char* key, float& out) {
        const Json* value = _entry.Find(key);
        if (!value) return std::nullopt;
        if (!value->IsNumber()) return std::string("has a \"") + key + "\" that is not a number";
        out = static_cast<float>(value->Number());
        return std::nullopt;
    }

    std::optional<std::string> ReadColor(const char* key, Color& out) {
        const Json* value = _entry.Find(key);
        if (!value) return std::nullopt;
        if (!value->IsString() || !Color::FromHex(std::string(value->String()).c_str(), out))
            return std::string("has a \"") + key + "\" that is not #RRGGBB or #RRGGBBAA";
        return std::nullopt;
    }

    std::optional<std::string> String(const char* key) const {
        const Json* value = _entry.Find(key);
        if (!value || !value->IsString()) return std::nullopt;
        return std::string(value->String());
    }

    const Json& _entry;
    SpriteDef& _def;
};

}  // namespace

SpriteCatalog& SpriteCatalog::Get() {
    static SpriteCatalog catalog;
    return catalog;
}

bool SpriteCatalog::Load() {
    const auto path = AssetService::Get().ContentFile("sprites.json");
    std::string text;
    if (!path || !ReadFile(*path, text)) {
        Log::Error("Can not read the sprite catalogue sprites.json");
        return false;
    }
    // Unchanged text keeps the current definitions and version, so no CatalogSprite has to look
    // its sprite up again.
    if (!_loadedText.empty() && text == _loadedText) return true;
    if (!LoadFromJson(text, path->string())) return false;
    // Stored only after a successful load, because LoadFromJson clears it on entry; after a failed
    // one it stays empty and the next Load parses again.
    _loadedText = std::move(text);
    return true;
}

// A bad entry is logged and skipped, and the result is still true; only text that is not a JSON
// object gives false, and the catalogue is then left empty.
bool SpriteCatalog::LoadFromJson(std::string_view text, const std::string& source) {
    Clear();
    const auto doc = JsonDocument::Parse(text);
    if (!doc || !doc->Root().IsObject()) {
        Log::Error("The sprite catalogue " + source + " is not a JSON object");
        return false;
    }
    for (const Json& entry : doc->Root()) {
        const std::string location(entry.Key());
        auto def = std::make_shared<SpriteDef>();
        def->location = location;
        if (auto error = EntryReader(entry, *def).Read()) {
            Log::Error(source + ": sprite \"" + location + "\" " + *error);
            // A location written twice is what its last entry says, good or bad.
            _sprites.erase(location);
            continue;
        }
        _sprites[location] = std::move(def);
    }
    return true;
}

Sprite SpriteCatalog::Find(const std::string& location) const {
    auto it = _sprites.find(location);
    if (it != _sprites.end()) return Sprite{it->second};
    // The insert succeeds only the first time, so a location asked for in every frame is logged
    // once until the next Clear.
    if (_reportedMissing.insert(location).second) Log::Error("Sprite not found : " + location);
    return Sprite{};
}

// Unlike Find, it logs nothing for an unknown location and returns no value in place of an empty
// Sprite.
std::optional<Sprite> SpriteCatalog::FindKnown(const std::string& location) const {
    auto it = _sprites.find(location);
    if (it == _sprites.end()) return std::nullopt;
    return Sprite{it->second};
}

std::vector<std::string> SpriteCatalog::Locations() const {
    std::vector<std::string> locations;
    for (auto& entry : _sprites) locations.push_back(entry.first);
    std::sort(locations.begin(), locations.end());
    return locations;
}

// Sprites already handed out share ownership of their definitions, so those outlive this call.
void SpriteCatalog::Clear() {
    ++_version;
    _sprites.clear();
    _reportedMissing.clear();
    _loadedText.clear();
}

// A missing sprite is cached too, as an empty one, until the version moves. The returned reference
// is to the member, so a later Get can change what it shows.
const Sprite& CatalogSprite::Get() const {
    const SpriteCatalog& catalog = SpriteCatalog::Get();
    if (_version != catalog.Version()) {
        _sprite = catalog.Find(_location);
        _version = catalog.Version();
    }
    return _sprite;
}

}  // namespace engine
