/*
 * Sends each line to stderr, a log file and an optional sink, with the settings in one static
 * state behind a mutex. Write prints under the lock, rotates the file once its running size
 * reaches the limit, and calls the sink after letting the lock go. Trace reaches the sink alone,
 * and Traced tells from an atomic flag whether one is set.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string path;
    long size = 0;
    long maxFileSize = Log::DefaultMaxFileSize;
    LogLevel consoleLevel = LogLevel::Info;
    Log::Sink sink;
    // Set with the sink, read without the lock.
    std::atomic<bool> hasSink = false;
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
void Open(LogState& s) {
    // Lines are appended, so the size starts from what the file already holds and the limit counts
    // earlier runs too. With no path, or when opening fails, file stays null and Write skips it.
    s.file = s.path.empty() ? nullptr : std::fopen(s.path.c_str(), "a");
    s.size = s.file && std::fseek(s.file, 0, SEEK_END) == 0 ? std::ftell(s.file) : 0;
}

// The full file becomes the one old copy ("<name>.1"), replacing the copy before.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    Open(s);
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
            const int written =
                std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
            // Information lines wait in the buffer (a soak writes thousands a
            // second); a warning or an error is on disk at once, with all before it.
            if (level != LogLevel::Info) std::fflush(s.file);
            // fprintf returns a negative number on failure, which must not shrink the running
            // size.
            s.size += written > 0 ? written : 0;
            if (s.size >= s.maxFileSize) Rotate(s);
        }
        // Copied under the lock but called after it: a sink that logs would otherwise lock the
        // same mutex again and hang.
        sink = s.sink;
    }
    if (sink) sink(level, line);
}

void Log::Trace(std::string_view line) {
    LogState& s = State();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        sink = s.sink;
    }
    if (sink) sink(LogLevel::Info, line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    Open(s);
}

void Log::SetMaxFileSize(long bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.maxFileSize = bytes;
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
    s.hasSink = static_cast<bool>(s.sink);
}

bool Log::Traced() {
    return State().hasSink;
}

}  // namespace engine
