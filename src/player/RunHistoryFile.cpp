#include "player/RunHistoryFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "player/SaveFile.h"

namespace tarnel {

RunHistory RunHistoryFile::Load() const {
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return {};
    std::string text;
    RunHistory history;
    try {
        if (!engine::ReadFile(_path, text)) throw std::runtime_error("cannot be read");
        const nlohmann::json file = nlohmann::json::parse(text);
        if (file.at("version").get<int>() != FormatVersion)
            throw std::runtime_error("has another format version");
        if (const auto current = file.find("current"); current != file.end())
            history.current = current->get<RunStory>();
        for (const nlohmann::json& run : file.at("runs")) {
            if (history.runs.size() == MaxRuns) break;
            history.runs.push_back(run.get<RunStory>());
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Run history " + _path.string() + " is damaged (" + error.what() +
                           "); it starts anew");
        KeepDamagedFileAside(_path);
        return {};
    }
    return history;
}

bool RunHistoryFile::Write(const RunHistory& history) const {
    nlohmann::json file{{"version", FormatVersion}, {"runs", nlohmann::json::array()}};
    if (history.current) file["current"] = *history.current;
    for (size_t i = 0; i < history.runs.size() && i < MaxRuns; ++i)
        file["runs"].push_back(history.runs[i]);
    if (engine::WriteFileAtomically(_path, file.dump())) return true;
    engine::Log::Error("Cannot write the run history " + _path.string());
    return false;
}

}  // namespace tarnel
