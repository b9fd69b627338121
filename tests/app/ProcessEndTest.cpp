// The program as its own process: killed at random moments, stopped by
// signals, started with folders it cannot use.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "player/SaveFile.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test an empty data folder and the means to start the program on it, wait for its end
// and read what it left. Reading the save from the test's own process shows what a later start
// would find.
class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side apart. Ids come round
        // again, so leftovers are removed before the folder is made.
        folder = fs::path(::testing::TempDir()) /
                 ("tarnel-process-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts the program with `args` (its output thrown away); returns the child's id.
    pid_t Start(const std::vector<std::string>& args) const {
        pid_t child = ::fork();
        if (child == 0) {
            // These pointers lead into `args`, which the forked child has its own copy of; execv
            // needs the list closed by a null pointer.
            std::vector<char*> argv{const_cast<char*>(TARNEL_BINARY)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execv(TARNEL_BINARY, argv.data());
            ::_exit(127);
        }
        return child;
    }
    // Returns the raw wait status, not the exit code. Zero means a normal exit with code 0; other
    // values need WIFEXITED and WEXITSTATUS.
    static int Wait(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    // Reads the log afresh on each call, so it can be polled while the child is still writing.
    bool Logged(const std::string& text) const {
        std::string log;
        engine::ReadFile(folder / "tarnel.log", log);
        return log.find(text) != std::string::npos;
    }
    // Called only after the child has been waited for, so that nothing is writing the save
    // meanwhile.
    LoadedSave Load() const { return SaveFile(folder).Load("local"); }
    // Progress only grows while playing: levels, then experience within a level.
    static std::tuple<int32_t, int64_t> Progress(const GameUserData& record) {
        // Tuples compare from the left: level 3 with 0 experience ranks above level 2 with 900.
        return {record.level, record.exp};
    }

    fs::path folder;
};

TEST_F(ProcessTest, KilledAtRandomMomentsWhileSavingEveryRestartLoadsAKnownSave) {
    // A first save, so that there is progress to lose.
    ASSERT_EQ(Wait(Start({"--data-dir", folder, "--autoplay", "40"})), 0);
    LoadedSave first = Load();
    ASSERT_TRUE(first.record);
    auto before = Progress(*first.record);

    // The fixed seed repeats the same delays on each run, though how far the child gets in 20 to
    // 250 ms still varies.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> lifeMs(20, 250);
    for (int kill = 0; kill < 25; ++kill) {
        pid_t child = Start({"--data-dir", folder, "--autoplay", "100000"});
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        ::kill(child, SIGKILL);
        // Until this wait the child's id cannot pass to another process, so the kill above hits
        // the right one even if it has already ended.
        Wait(child);

        LoadedSave loaded = Load();
        ASSERT_TRUE(loaded.record) << "kill " << kill << " left no save: a new player";
        EXPECT_NE(loaded.source, SaveSource::NewPlayer) << "kill " << kill;
        EXPECT_FALSE(loaded.damaged) << "kill " << kill;
        const auto now = Progress(*loaded.record);
        EXPECT_GE(now, before) << "kill " << kill << " lost progress saved before it started";
        // Each round is measured against the save the previous kill left, so a loss at any step
        // shows, not only a fall below the first save.
        before = now;
    }
}

TEST_F(ProcessTest, TerminateInterruptAndHangUpSaveAndEndCleanlyHeadlessAndInTheWindow) {
    // The window runs on SDL's dummy video driver (set for every test), without a time server.
    const std::vector<std::string> modes[] = {
        {"--headless", "--frames", "100000000", "--moves", "UUUULLLLRRRRDDDD"}, {"--windowed"}};
    for (const std::vector<std::string>& mode : modes) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            // Two modes and three signals make six cases; emptying the folder keeps an earlier
            // case's save or log from passing for this one's.
            fs::remove_all(folder);
            fs::create_directories(folder);
            std::FILE* prefs = std::fopen((folder / "prefs.json").c_str(), "w");
            std::fputs(R"({"TIME_SERVER_URL": ""})", prefs);
            std::fclose(prefs);
            std::vector<std::string> args{"--data-dir", folder};
            args.insert(args.end(), mode.begin(), mode.end());
            // The poll below lasts at most 1000 times 10 ms, about ten seconds; after that the
            // signal is sent either way.
            pid_t child = Start(args);
            // Signalled once its record is loaded, within a bound.
            for (int waited = 0; waited < 1000 && !Logged("LoadGameUserData:"); ++waited)
                std::this_thread::sleep_for(10ms);
            ::kill(child, signal);
            const int status = Wait(child);
            const std::string what = mode[0] + " " + strsignal(signal);
            // Left unhandled, each of these signals would kill the process, and WIFEXITED would be
            // false.
            EXPECT_TRUE(WIFEXITED(status)) << what << " ended it without a clean exit";
            EXPECT_EQ(WEXITSTATUS(status), 0) << what;
            EXPECT_TRUE(Load().record) << what << ": nothing was saved";
        }
    }
}

TEST_F(ProcessTest, AFolderThatCannotHoldSavesStopsTheStartWithAClearError) {
    const fs::path file = folder / "a-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    // A folder whose writes always fail: the probe's own name is taken by a full folder.
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / ".tarnel-write-test" / "x");
    // Status 2 stands for a path that cannot be a folder, 3 for a real folder that refuses writes.
    struct Case {
        std::string dataDir;
        int status;
    } cases[] = {{"", 2}, {file.string(), 2}, {blocked.string(), 3}};
    for (const Case& c : cases) {
        const int status = Wait(Start({"--headless", "--data-dir", c.dataDir, "--frames", "5"}));
        // The exit code below has a meaning only after a normal exit, hence the assert.
        ASSERT_TRUE(WIFEXITED(status)) << c.dataDir;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << "\"" << c.dataDir << "\"";
    }
    EXPECT_FALSE(fs::exists(blocked / "local_Tarnel.dat"));
}

}  // namespace
}  // namespace tarnel
