/*
 * Keeps achievement progress in a sorted map that is loaded from a JSON file on construction and
 * changed in memory by the reports. A flag records unsaved changes; SaveChanges turns the map into
 * text and queues it for the disk writer, so reports themselves never touch the disk.
 */
#include "services/LocalAchievementService.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "engine/core/Log.h"
#include "player/JsonWriter.h"

namespace tarnel {

namespace {

// Compact JSON of each id's "reached" and "steps", ids and fields in sorted
// order: what the JSON library writes of the same object, without building it.
std::string FileText(const std::map<std::string, AchievementProgress>& progress) {
    // One id "a", reached with 3 steps, becomes {"a":{"reached":true,"steps":3}}. The map supplies
    // the order of the ids, but the order of the two fields rests on the calls below.
    std::string text;
    JsonWriter w(text);
    w.BeginObject();
    for (const auto& [id, entry] : progress) {
        w.Key(id);
        w.BeginObject();
        w.Key("reached");
        w.Bool(entry.reached);
        w.Key("steps");
        w.Integer(entry.steps);
        w.EndObject();
    }
    w.EndObject();
    return text;
}

}  // namespace

LocalAchievementService::LocalAchievementService(std::filesystem::path file)
    : _file(std::move(file)) {
    Load();
}

void LocalAchievementService::Reach(const std::string& displayID) {
    Entry(displayID).reached = true;
    _changed = true;
}

void LocalAchievementService::GrowSteps(const std::string& displayID, int32_t step) {
    // Adds to a 64-bit total, so repeated 32-bit steps can pass the int32_t range.
    Entry(displayID).steps += step;
    _changed = true;
}

void LocalAchievementService::MakeSteps(const std::string& displayID, int32_t step) {
    AchievementProgress& entry = Entry(displayID);
    // The total never falls here: with 5 stored, a report of 3 or 5 changes nothing and causes no
    // write, while 8 replaces it.
    if (step <= entry.steps) return;
    entry.steps = step;
    _changed = true;
}

void LocalAchievementService::ShowAchievementPage() {
    for (const AchievementProgress& entry : GetUserAchievementList())
        engine::Log::Info("Achievement " + entry.displayID + ": " + std::to_string(entry.steps) +
                          (entry.reached ? " (reached)" : ""));
}

std::vector<AchievementProgress> LocalAchievementService::GetUserAchievementList() {
    std::vector<AchievementProgress> list;
    for (const auto& [id, entry] : _progress) list.push_back(entry);
    return list;
}

AchievementProgress& LocalAchievementService::Entry(const std::string& displayID) {
    // operator[] creates a missing entry with 0 steps and not reached, so the first report of an
    // id needs no registration.
    AchievementProgress& entry = _progress[displayID];
    entry.displayID = displayID;
    return entry;
}

void LocalAchievementService::Load() {
    // Lets writes already queued finish first, so that the text read below is not older than they
    // are.
    engine::DiskWriter::Get().Wait();
    std::string text;
    if (!std::filesystem::exists(_file) || !engine::ReadFile(_file, text)) return;
    try {
        const nlohmann::json file = nlohmann::json::parse(text);
        for (auto entry = file.begin(); entry != file.end(); ++entry)
            _progress[entry.key()] = {entry.key(), entry->at("steps").get<int64_t>(),
                                      entry->at("reached").get<bool>()};
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("LocalAchievementService: " + _file.string() +
                           " is damaged: " + error.what());
        // Drops entries read before the error, so a damaged file gives empty progress rather than
        // part of it.
        _progress.clear();
    }
}

void LocalAchievementService::SaveChanges() {
    auto& writer = engine::DiskWriter::Get();
    // A failed write keeps the changes for the next save.
    if (writer.TakeOutcome(_file.string()) == false) _changed = true;
    // Tested after the last write's outcome is taken, so a failed write is queued again even
    // without new progress.
    if (!_changed) return;
    // The job owns its path and finished text, so later reports can change the map while it waits.
    writer.Queue(_file.string(), [path = _file, text = FileText(_progress)] {
        if (engine::WriteFileAtomically(path, text)) return true;
        engine::Log::Error("LocalAchievementService: could not write " + path.string());
        return false;
    });
    // Cleared on queuing, not on completion; a failure sets it again at the next call.
    _changed = false;
}

}  // namespace tarnel
