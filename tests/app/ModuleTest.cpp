// The program and its modules: headless runs start without SDL and libcurl,
// and a run that needs a module it cannot load says so and stops.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

TEST(Modules, TheProgramItselfLinksNeitherSdlNorCurlNorOpenSsl) {
    const ProgramRun ldd = RunCommand(std::string("ldd ") + TARNEL_BINARY);
    ASSERT_EQ(ldd.status, 0);
    for (const char* library : {"libSDL2", "libcurl", "libcrypto", "libssl"})
        EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " in\n" << ldd.out;
}

// A copy of the program with its content but without the modules beside it.
class ModulelessProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("tarnel-modules-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "bin");
        const fs::path program = TARNEL_BINARY;
        fs::copy_file(program, folder / "bin" / "tarnel");
        fs::copy_file(program.parent_path() / "DefaultPackage.manifest.json",
                      folder / "bin" / "DefaultPackage.manifest.json");
        fs::create_directory_symlink(fs::path(TARNEL_FIXTURES_DIR) / ".." / ".." / "content",
                                     folder / "content");
    }
    void TearDown() override { fs::remove_all(folder); }

    ProgramRun Run(const std::string& args) const {
        return RunCommand("cd " + folder.string() + " && bin/tarnel --data-dir data " + args +
                          " 2>&1");
    }

    fs::path folder;
};

TEST_F(ModulelessProgram, PlaysHeadlessWithoutAnyModule) {
    const ProgramRun run = Run("--headless --seed 7 --moves RRUL --dump-state");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"hero\": {"), std::string::npos) << run.out;
}

TEST_F(ModulelessProgram, ARunThatNeedsAMissingOrBrokenModuleSaysWhichAndStops) {
    struct Case {
        const char* what;
        const char* brokenModule;  // written beside the program, or null
        std::string args;
        const char* said;
    };
    const Case cases[] = {
        {"a picture", nullptr, "--headless --frames 1 --screenshot shot.png",
         "cannot draw the screenshot: the module tarnel-sdl.so is missing"},
        {"a window", nullptr, "--frames 1", "cannot open the window: the module tarnel-sdl.so"},
        {"a damaged shell", "tarnel-sdl.so", "--headless --frames 1 --screenshot shot.png",
         "cannot load"},
        {"a recording's digest", nullptr, "--headless --frames 1 --record run.jsonl",
         "no SHA-256: the module tarnel-net.so is missing"},
        {"a damaged network module", "tarnel-net.so", "--headless --frames 1 --record run.jsonl",
         "cannot load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder / "bin" / "tarnel-sdl.so");
        fs::remove(folder / "bin" / "tarnel-net.so");
        if (c.brokenModule) std::ofstream(folder / "bin" / c.brokenModule) << "not a library";
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(folder / "shot.png"));
    }
}

}  // namespace
}  // namespace tarnel
