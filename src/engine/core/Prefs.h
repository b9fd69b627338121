#pragma once
// The stored settings: key-value preferences kept in prefs.json in the data
// folder, readable by its owner only. Every write is saved at once, on the
// disk writer's thread (DiskWriter), so its sync never holds up a frame; Open
// waits for those writes.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Prefs {
  public:
    static Prefs& Get();

    // Reads the file at `path` (a missing or broken file gives empty prefs).
    void Open(const std::filesystem::path& path);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void Clear();
    // Goes up with every change and every opening, so a reader may keep what
    // it parsed from a value until then.
    unsigned long long Version() const { return _version; }

  private:
    void Changed();
    void Save() const;
    std::filesystem::path _path;
    nlohmann::json _values = nlohmann::json::object();
    unsigned long long _version = 0;
};

}  // namespace engine
