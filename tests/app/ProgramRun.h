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

// Each run gets a fresh data folder of its own, removed after it: CTest runs
// these tests side by side, and a folder named after the process could be
// met again, with an old record in it, once the process number came round.
inline ProgramRun Tarnel(const std::string& args) {
    std::string folder = ::testing::TempDir() + "tarnel-cli-XXXXXX";
    if (!mkdtemp(folder.data())) return {-1, "no data folder could be made in " + folder};
    ProgramRun run = RunCommand(std::string(TARNEL_BINARY) + " --data-dir " + folder + " " + args);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

}  // namespace tarnel
