#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel)
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
            // Information lines wait in the buffer (a soak writes thousands a
            // second); a warning or an error is on disk at once, with all before it.
            if (level != LogLevel::Info) std::fflush(s.file);
        }
        sink = s.sink;
    }
    if (sink) sink(level, line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

void Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
