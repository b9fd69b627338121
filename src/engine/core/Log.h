#pragma once
// Plain-text log with three levels. Lines go to stderr and, once a file is
// set, to the log file in the data folder; a full file is kept as one old
// copy beside it and a new one started, so the log never fills the disk.
// Tests may capture the lines.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // A line of play detail (every blow, every drop): an information line for
    // the sink only, kept out of the file and stderr, which are for faults and start-up.
    static void Trace(std::string_view line);
    // Whether trace lines go anywhere: a line costly to build is built only then.
    static bool Traced();

    static constexpr long DefaultMaxFileSize = 1 << 20;

    // Appends to `path` from now on; an empty path closes the file.
    static void SetFile(const std::string& path);
    // The size at which the file is rotated to "<path>.1".
    static void SetMaxFileSize(long bytes);
    // Lines below this level are not written to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);
    // Called for every line; used by tests to read what was logged.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

}  // namespace engine
