#pragma once
// A recorded run as JSON lines: a header (format, program version, seed,
// the device clock at start and the data folder's files at start), one line
// per player input with the frame and clock time it took effect in, and an
// end line with the time the run stopped and the digest of its final state.
//
// The file comes from outside: the reader checks every line, field and size
// and refuses the whole file at the first fault.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace tarnel {

inline constexpr int ReplayFormat = 1;

struct ReplayHeader {
    std::string program = TARNEL_VERSION;
    uint64_t seed = 0;
    // The device clock when the run began: offline rewards, energy and
    // chest timers count from it.
    engine::DateTime start;
    // The saves and settings the run began with, by file name.
    std::map<std::string, std::string> files;
};

struct ReplayInput {
    enum class Kind { Step, Press, Key };
    Kind kind = Kind::Step;
    long long frame = 0;
    double time = 0;
    engine::Vec2 offset;  // a step: from the hero's card to the chosen one
    std::string path;     // a press: the control's node
    engine::Vec2 point;   // a press: where on the canvas
    engine::Key key = engine::Key::None;
};

struct ReplayEnd {
    long long frame = 0;
    double time = 0;
    std::string content;  // the content package's version
    std::string digest;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayInput> inputs;
    ReplayEnd end;
};

std::string HeaderLine(const ReplayHeader& header);
std::string InputLine(const ReplayInput& input);
std::string EndLine(const ReplayEnd& end);

// Nullopt, with `error` saying why, when the file cannot be read, is damaged
// or cut short, or was recorded by another version of the program.
std::optional<Replay> ReadReplay(const std::filesystem::path& path, std::string& error);

// The files of a data folder a run starts from: saves, settings,
// achievements and the history of runs.
bool IsStartingFileName(std::string_view name);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace tarnel
