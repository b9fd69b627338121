#include "engine/render/SpriteCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Color ReadColor(const nlohmann::json& entry, const char* key, Color fallback) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return fallback;
    Color c = fallback;
    Color::FromHex(it->get<std::string>().c_str(), c);
    return c;
}

float ReadFloat(const nlohmann::json& entry, const char* key, float fallback) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
}

SpriteDef ReadEntry(const std::string& location, const nlohmann::json& entry) {
    SpriteDef def;
    def.location = location;
    if (entry.contains("emoji")) {
        def.kind = SpriteKind::Emoji;
        def.emoji = entry["emoji"].get<std::string>();
    } else if (entry.contains("png")) {
        def.kind = SpriteKind::Png;
        def.file = entry["png"].get<std::string>();
    } else {
        def.kind = SpriteKind::Shape;
        std::string shape = entry.value("shape", "roundrect");
        def.shape = shape == "ellipse" ? ShapeKind::Ellipse : shape == "heart" ? ShapeKind::Heart : ShapeKind::RoundRect;
    }
    if (auto size = entry.find("size"); size != entry.end() && size->is_array() && size->size() == 2)
        def.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    def.radius = ReadFloat(entry, "radius", 0);
    def.border = ReadFloat(entry, "border", 0);
    def.fill = ReadColor(entry, "fill", Color::White());
    def.fill2 = ReadColor(entry, "fill2", Color::Clear());
    def.borderColor = ReadColor(entry, "border_color", Color::White());
    def.tint = ReadColor(entry, "tint", Color::White());
    return def;
}
}  // namespace

SpriteCatalog& SpriteCatalog::Get() {
    static SpriteCatalog catalog;
    return catalog;
}

bool SpriteCatalog::Load() {
    auto path = DataFolder::ContentPath() / "sprites.json";
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("Cannot read the sprite catalogue " + path.string());
        return false;
    }
    return LoadFromJson(text, path.string());
}

bool SpriteCatalog::LoadFromJson(std::string_view text, const std::string& origin) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("The sprite catalogue " + origin + " is not a JSON object");
        return false;
    }
    std::unordered_map<std::string, std::shared_ptr<const SpriteDef>> sprites;
    try {
        for (auto& [location, entry] : json.items())
            sprites[location] = std::make_shared<const SpriteDef>(ReadEntry(location, entry));
    } catch (const nlohmann::json::exception& e) {
        Log::Error("The sprite catalogue " + origin + " has a bad entry: " + e.what());
        return false;
    }
    _sprites = std::move(sprites);
    _reported.clear();
    return true;
}

Sprite SpriteCatalog::Find(const std::string& location) {
    auto it = _sprites.find(location);
    if (it != _sprites.end()) return Sprite{it->second};
    if (!location.empty() && _reported.insert(location).second) Log::Error("Unknown sprite location : " + location);
    return Sprite{};
}

std::vector<std::string> SpriteCatalog::Locations() const {
    std::vector<std::string> out;
    for (auto& [location, def] : _sprites) out.push_back(location);
    return out;
}

void SpriteCatalog::Clear() {
    _sprites.clear();
    _reported.clear();
}

}  // namespace engine
