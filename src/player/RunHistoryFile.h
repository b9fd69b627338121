#pragma once
// The last runs of this data folder in "runs.json": the finished ones, newest
// first and at most MaxRuns, and the run in progress, kept with the record's
// saves so that a quit mid-run goes on counting at the next start. A write
// replaces the file whole (temporary file, sync, rename). A file that is
// damaged, short or of the wrong shape is kept aside under a dated name and
// the history starts anew: it never stops the game or the save.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/RunStory.h"

namespace tarnel {

struct RunHistory {
    std::optional<RunStory> current;
    std::vector<RunStory> runs;
    bool operator==(const RunHistory&) const = default;
};

class RunHistoryFile {
  public:
    static constexpr std::string_view FileName = "runs.json";
    static constexpr size_t MaxRuns = 20;
    static constexpr int FormatVersion = 1;

    explicit RunHistoryFile(std::filesystem::path path) : _path(std::move(path)) {}

    // Empty when there is no file, or when the file was damaged and set aside.
    RunHistory Load() const;
    // The list of finished runs as the file holds it, the newest MaxRuns of them:
    // made when a run ends, not at each write of the run in progress.
    static std::string RunsText(const std::vector<RunStory>& runs);
    // The file of `current` and the runs of `runsText`, from RunsText. False
    // when the write failed; the old file is then whole.
    bool Write(const std::optional<RunStory>& current, std::string_view runsText) const;
    bool Write(const RunHistory& history) const {
        return Write(history.current, RunsText(history.runs));
    }
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace tarnel
