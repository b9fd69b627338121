#pragma once
// Holds the full text of every configuration table by name and parses a
// named table on request. Filled by GameDataConfig.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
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
        return Rows<T>(fileName, it->second);
    }

  private:
    // Rows depend on nothing but the table's text: a text read before is not
    // parsed again (each board load asks for the same tables), only copied.
    template <typename T>
    std::vector<T> Rows(const std::string& fileName, const std::string& text) const {
        Parsed& parsed = _parsed[{fileName, typeid(T)}];
        if (!parsed.rows || parsed.text != text) {
            auto rows = std::make_shared<const std::vector<T>>(ParseTable<T>(fileName, text));
            // An unreadable table is read, and told, again each time.
            if (rows->empty()) return {};
            parsed = {text, rows};
        }
        return *std::static_pointer_cast<const std::vector<T>>(parsed.rows);
    }

    struct Parsed {
        std::string text;
        std::shared_ptr<const void> rows;
    };
    mutable std::map<std::pair<std::string, std::type_index>, Parsed> _parsed;
};

}  // namespace tarnel
