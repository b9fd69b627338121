#pragma once
// A fresh, empty data folder per test, removed afterwards.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "player/ItemId.h"

namespace tarnel::testing {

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
