#pragma once
// Holds the full text of every configuration table by name and parses a
// named table on request. Filled by GameDataConfig.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "model/GameConfigFields.h"
#include "model/MonoSingleton.h"

namespace tarnel {

class GameConfigDataManager : public MonoSingleton<GameConfigDataManager> {
  public:
    // Table name (file name without extension) → JSON text.
    std::map<std::string, std::string> gameDataConfig;

    // The rows of the named table; none, with an error line, when the table
    // is missing or unreadable.
    template <typename T>
    std::vector<T> GetGameData(const std::string& fileName) const {
        engine::Log::Info("GetGameData:" + fileName);
        auto it = gameDataConfig.find(fileName);
        if (it == gameDataConfig.end()) {
            engine::Log::Error("Cannot load " + fileName + " data!");
            return {};
        }
        auto rows = ParsedTable<T>(fileName, it->second);
        return rows ? *rows : std::vector<T>{};
    }
};

}  // namespace tarnel
