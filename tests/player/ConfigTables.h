#pragma once
// Test helpers for the configuration tables: the tables the config data
// module holds, and the log lines written while a test runs.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "model/GameConfigDataManager.h"

namespace tarnel::testing {

// Captures every log line for as long as it lives.
class LogLines {
  public:
    LogLines() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : lines).emplace_back(line);
        });
    }
    ~LogLines() { engine::Log::SetSink(nullptr); }
    bool Has(std::string_view text) const {
        for (auto* list : {&lines, &errors})
            for (auto& line : *list)
                if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;   // information and warnings
    std::vector<std::string> errors;  // errors only
};

// A fresh config data module holding exactly `tables` (name → JSON text).
inline GameConfigDataManager& UseTables(std::map<std::string, std::string> tables) {
    GameConfigDataManager::ClearDestroy();
    GameConfigDataManager& config = *GameConfigDataManager::Instance();
    config.gameDataConfig = std::move(tables);
    return config;
}

// {"gameData": [rows]} for rows written as JSON objects.
inline std::string Table(const std::vector<std::string>& rows) {
    std::string text = "{\"gameData\":[";
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
    return text + "]}";
}

}  // namespace tarnel::testing
