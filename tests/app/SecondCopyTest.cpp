#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/InstanceLock.h"

extern char** environ;

namespace tarnel {
namespace {

using engine::InstanceLock;

struct Folder {
    Folder()
        : path(std::filesystem::path(::testing::TempDir()) /
               ("tarnel-lock-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

struct ProgramRun {
    int status = -1;
    std::string errors;
};

ProgramRun Headless(const std::filesystem::path& folder) {
    const std::string command = std::string(TARNEL_BINARY) + " --headless --frames 1 --data-dir " +
                                folder.string() + " 2>&1 >/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 1024> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.errors.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SecondCopy, IsRefusedWhileTheFolderIsHeldAndRunsOnceItIsFree) {
    Folder folder;
    {
        InstanceLock::Outcome outcome;
        auto first = InstanceLock::Acquire(folder.path, outcome);
        ASSERT_TRUE(first);
        ProgramRun refused = Headless(folder.path);
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.errors.find("another copy is already running"), std::string::npos)
            << refused.errors;
        // Refused before it touched anything: not even the log was opened.
        EXPECT_FALSE(std::filesystem::exists(folder.path / "tarnel.log"));
    }
    EXPECT_EQ(Headless(folder.path).status, 0);
}

TEST(SecondCopy, ARunningProgramHoldsItsFolderAndALockIsReleasedWithItsHolder) {
    Folder folder;
    const std::string dir = folder.path.string();
    // A long soak, killed below: an idle run of any frame count ends in a few
    // milliseconds, since quiet frames are passed over, and could end unseen.
    std::array<const char*, 8> argv{TARNEL_BINARY, "--headless", "--autoplay", "1000000",
                                    "--data-dir",  dir.c_str(),  nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TARNEL_BINARY, nullptr, nullptr, const_cast<char**>(argv.data()),
                          environ),
              0);
    InstanceLock::Outcome outcome = InstanceLock::Outcome::Acquired;
    int status = 0;
    // Ask until the program has taken the folder, or has ended without doing so.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!InstanceLock::Acquire(folder.path, outcome)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(outcome, InstanceLock::Outcome::HeldElsewhere);
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    // Killed, not closed: the kernel still frees the folder.
    EXPECT_TRUE(InstanceLock::Acquire(folder.path, outcome));
}

TEST(SecondCopy, AFolderWithoutRoomForTheLockIsNotCalledBusy) {
    InstanceLock::Outcome outcome;
    EXPECT_FALSE(InstanceLock::Acquire("/nonexistent/tarnel", outcome));
    EXPECT_EQ(outcome, InstanceLock::Outcome::NoLockFile);
}

}  // namespace
}  // namespace tarnel
