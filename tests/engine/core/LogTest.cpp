#include "engine/core/Log.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tarnel-log-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Log::SetConsoleLevel(LogLevel::Error);
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetMaxFileSize(Log::DefaultMaxFileSize);
        Log::SetConsoleLevel(LogLevel::Info);
        Log::SetSink(nullptr);
        fs::remove_all(folder);
    }
    std::string Read(const fs::path& path) {
        std::string text;
        ReadFile(path, text);
        return text;
    }
    fs::path folder;
};

TEST_F(LogFileTest, AFullFileIsKeptAsOneOldCopyAndTheLogNeverGrowsPastTwoFiles) {
    const fs::path file = folder / "tarnel.log";
    Log::SetMaxFileSize(1000);
    Log::SetFile(file.string());
    for (int i = 0; i < 500; ++i) Log::Warning("line " + std::to_string(i) + " of many");

    EXPECT_LT(fs::file_size(file), 1000u);
    EXPECT_LT(fs::file_size(folder / "tarnel.log.1"), 1100u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    EXPECT_NE(Read(file).find("line 499 of many"), std::string::npos);

    // A file reopened later keeps counting from its size.
    Log::SetFile(file.string());
    Log::Warning("after reopening");
    EXPECT_LT(fs::file_size(file), 1100u);
}

TEST_F(LogFileTest, PlayDetailReachesTheSinkButNotTheFile) {
    const fs::path file = folder / "tarnel.log";
    Log::SetFile(file.string());
    std::vector<std::string> seen;
    Log::SetSink(nullptr);
    EXPECT_FALSE(Log::Tracing());
    Log::SetSink([&](LogLevel, std::string_view line) { seen.emplace_back(line); });
    EXPECT_TRUE(Log::Tracing());
    Log::Trace("attackCount:1,1");
    Log::Info("StartGame!!!!!");

    EXPECT_EQ(seen, (std::vector<std::string>{"attackCount:1,1", "StartGame!!!!!"}));
    Log::SetFile("");  // information lines wait in the file's buffer until then
    EXPECT_EQ(Read(file), "[info] StartGame!!!!!\n");
    Log::SetSink(nullptr);
    EXPECT_FALSE(Log::Tracing());
}

TEST(DataFolderWrite, ATemporaryFileIsMadeFreshWithoutFollowingALink) {
    const fs::path folder =
        fs::temp_directory_path() / ("tarnel-write-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "elsewhere";
    ASSERT_TRUE(WriteFileAtomically(target, "precious"));
    fs::create_symlink(target, folder / "save.tmp");

    EXPECT_TRUE(WriteFileAtomically(folder / "save", "new"));
    std::string text;
    ReadFile(target, text);
    EXPECT_EQ(text, "precious");
    ReadFile(folder / "save", text);
    EXPECT_EQ(text, "new");
    EXPECT_TRUE(DataFolder::Unusable(folder).empty());
    EXPECT_FALSE(DataFolder::Unusable(target).empty()) << "a file is no folder";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
