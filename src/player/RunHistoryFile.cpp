/*
 * Turns the run history into one JSON object and back. RunsText makes the finished runs into text,
 * which Write places beside the run in progress without looking inside it. Load puts read, parse,
 * version and shape failures through one catch, so they end alike.
 */
#include "player/RunHistoryFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "player/JsonWriter.h"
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
        // Write leaves this key out when no run is open, so its absence is normal, whereas a
        // missing "runs" throws.
        if (const auto current = file.find("current"); current != file.end())
            history.current = current->get<RunStory>();
        for (const nlohmann::json& run : file.at("runs")) {
            // Entries past the limit are not converted, so a wrongly shaped one there does not
            // condemn the file.
            if (history.runs.size() == MaxRuns) break;
            history.runs.push_back(run.get<RunStory>());
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Run history " + _path.string() + " is damaged (" + error.what() +
                           "); it starts anew");
        KeepDamagedFileAside(_path);
        // `history` may already hold part of the file, so a fresh value is returned instead.
        return {};
    }
    return history;
}

std::string RunHistoryFile::RunsText(const std::vector<RunStory>& runs) {
    std::string text;
    JsonWriter w(text);
    w.BeginArray();
    for (size_t i = 0; i < runs.size() && i < MaxRuns; ++i) WriteJson(w, runs[i]);
    w.EndArray();
    return text;
}

// Keys in sorted order, as the JSON library writes an object.
bool RunHistoryFile::Write(const std::optional<RunStory>& current,
                           std::string_view runsText) const {
    std::string text;
    text.reserve(runsText.size() + 512);
    JsonWriter w(text);
    w.BeginObject();
    if (current) {
        w.Key("current");
        WriteJson(w, *current);
    }
    w.Key("runs");
    // The text goes in as it stands and must already be a complete JSON array.
    w.Fragment(runsText);
    w.Key("version");
    w.Integer(FormatVersion);
    w.EndObject();
    if (engine::WriteFileAtomically(_path, text)) return true;
    engine::Log::Error("Cannot write the run history " + _path.string());
    return false;
}

}  // namespace tarnel
