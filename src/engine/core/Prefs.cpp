/*
 * Serves settings from a JSON object in memory and writes the whole object out after each change.
 * Open fills the object from disk; the getters read only memory and return the fallback when a key
 * is absent or holds another type. The setters, DeleteKey and Clear all end in Changed, which
 * raises the version and queues the save. `_values` must stay a JSON object, since every lookup is
 * by key.
 */
#include "engine/core/Prefs.h"

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"

namespace engine {

Prefs& Prefs::Get() {
    static Prefs prefs;
    return prefs;
}

void Prefs::Open(const std::filesystem::path& path) {
    // What this process queued for the file lands first.
    DiskWriter::Get().Wait();
    // Raised before the read, so values cached from the previous file are dropped even if this one
    // cannot be read.
    ++_version;
    _path = path;
    // Emptied first, so a failed read leaves nothing of an earlier file behind.
    _values = nlohmann::json::object();
    std::string text;
    if (!ReadFile(path, text)) return;
    // With exceptions off, broken text gives a discarded value, which fails the is_object test
    // just as a valid array or number does.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object())
        _values = std::move(parsed);
    else
        Log::Warning("Prefs: " + path.string() + " is not a JSON object; starting empty");
}

bool Prefs::HasKey(const std::string& key) const {
    return _values.contains(key);
}

// Deleting an absent key still raises the version and saves.
void Prefs::DeleteKey(const std::string& key) {
    _values.erase(key);
    Changed();
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A number stored as a float gives the fallback, even 3.0; GetFloat, by contrast, accepts integers
// too.
int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? it->get<float>() : fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    Changed();
}

void Prefs::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Changed();
}

void Prefs::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    Changed();
}

void Prefs::Clear() {
    _values = nlohmann::json::object();
    Changed();
}

void Prefs::Changed() {
    ++_version;
    Save();
}

void Prefs::Save() const {
    if (_path.empty()) return;  // prefs not opened: kept in memory only (tests)
    // The text is built here, on the caller's thread, and the job owns its copies, so later
    // changes to `_values` cannot race with the write.
    DiskWriter::Get().Queue(_path.string(), [path = _path, text = _values.dump(2)] {
        // The settings may hold the cloud store's password: readable by the owner only.
        if (WriteFileAtomically(path, text, OwnerOnlyFileMode)) return true;
        Log::Error("Prefs: cannot write " + path.string());
        return false;
    });
}

}  // namespace engine
