#pragma once
// Plain-text log with three levels. Lines go to stderr and, once a file is
// set, to the log file in the data folder. Tests may capture the lines.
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

    // Appends to `path` from now on; an empty path closes the file.
    static void SetFile(const std::string& path);
    // Lines below this level are not written to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);
    // Called for every line; used by tests to read what was logged.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

}  // namespace engine
