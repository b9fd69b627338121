#pragma once
// A fresh, empty data folder per test, removed afterwards.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "engine/core/DiskWriter.h"
#include "player/ItemId.h"

namespace tarnel::testing {

// Holds the disk writer's thread in a write of another file until released,
// so the writes queued behind it wait. The held write shares its state, since
// the writer's thread may still be leaving it after the holder is gone.
class HeldWriter {
  public:
    HeldWriter() {
        engine::DiskWriter::Get().Queue("held", [state = _state] {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&] { return state->released; });
            return true;
        });
    }
    ~HeldWriter() { Release(); }
    void Release() {
        std::lock_guard lock(_state->mutex);
        _state->released = true;
        _state->changed.notify_all();
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

class SaveTestFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tarnel-save-" + NewItemId());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string ReadBytes(const std::filesystem::path& path) const {
        std::string bytes;
        EXPECT_TRUE(engine::ReadFile(path, bytes)) << path;
        return bytes;
    }
    void WriteBytes(const std::filesystem::path& path, const std::string& bytes) const {
        ASSERT_TRUE(engine::WriteFileAtomically(path, bytes)) << path;
    }
    // Every file in the folder whose name contains `part`.
    std::vector<std::filesystem::path> FilesNamed(const std::string& part) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    std::filesystem::path folder;
};

}  // namespace tarnel::testing
