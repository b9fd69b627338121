#pragma once
// The program itself, headless, as a reviewer runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace tarnel {

struct ProgramRun {
    int status;
    std::string out;
};

// A shell command's exit status and standard output.
inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh folder of its own, removed when it goes. CTest runs the tests side
// by side, and a folder named after the process could be met again, with an
// old record in it, once the process number came round.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix)
        : path(::testing::TempDir() + prefix + "-XXXXXX") {
        if (!mkdtemp(path.data())) path.clear();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;  // empty when none could be made
};

// The program with `args` and a data folder of its own.
inline ProgramRun Tarnel(const std::string& args) {
    ScratchFolder folder("tarnel-cli");
    if (folder.path.empty()) return {-1, "no data folder could be made in " + ::testing::TempDir()};
    return RunCommand(std::string(TARNEL_BINARY) + " --data-dir " + folder.path + " " + args);
}

}  // namespace tarnel
