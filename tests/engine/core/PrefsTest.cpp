#include "engine/core/Prefs.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"

namespace engine {
namespace {

TEST(Prefs, ASettingIsWrittenOffTheFrameAndTheNextOpenReadsIt) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("tarnel-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.json";
    Prefs::Get().Open(file);
    Prefs::Get().SetInt("TextSize", 125);

    // The writer's thread is held in another write: the setting waits in the queue.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;
    DiskWriter::Get().Queue("held", [&] {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        return true;
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    Prefs::Get().SetString("UserNickName", "勇者");
    std::string text;
    ASSERT_TRUE(ReadFile(file, text));
    EXPECT_EQ(text.find("UserNickName"), std::string::npos) << "written on the frame";

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    });
    Prefs::Get().Open(file);  // as the next start reads them
    release.join();
    EXPECT_EQ(Prefs::Get().GetString("UserNickName"), "勇者");
    EXPECT_EQ(Prefs::Get().GetInt("TextSize"), 125);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Prefs::Get().Open({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
