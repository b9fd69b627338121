#pragma once
// The program itself, headless, as a reviewer runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

// Each run gets a data folder of its own: CTest runs these tests side by side.
inline ProgramRun Tarnel(const std::string& args) {
    static int runs = 0;
    const std::string folder = ::testing::TempDir() + "tarnel-cli-" + std::to_string(::getpid()) +
                               "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "-" + std::to_string(runs++);
    return RunCommand(std::string(TARNEL_BINARY) + " --data-dir " + folder + " " + args);
}

}  // namespace tarnel
