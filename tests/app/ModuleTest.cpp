// The program and its modules: headless runs start without SDL and libcurl,
// and a run that needs a module it cannot load says so and stops.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "engine/core/DataFolder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// ldd also lists the libraries that other libraries pull in, so an indirect link fails this too.
// The names carry no version suffix and so match any release of each library.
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
        // The process id and the test's name give each test its own folder; whatever an earlier
        // process with the same id left there is removed first.
        folder = fs::path(::testing::TempDir()) /
                 ("tarnel-modules-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "bin");
        const fs::path program = TARNEL_BINARY;
        fs::copy_file(program, folder / "bin" / "tarnel");
        fs::copy_file(program.parent_path() / "DefaultPackage.manifest.json",
                      folder / "bin" / "DefaultPackage.manifest.json");
        // The content is linked, not copied, and stands next to bin rather than in it.
        fs::create_directory_symlink(fs::path(TARNEL_FIXTURES_DIR) / ".." / ".." / "content",
                                     folder / "content");
    }
    // remove_all deletes the content link itself and does not follow it, so the real content stays
    // untouched.
    void TearDown() override { fs::remove_all(folder); }

    // Changing into the folder first makes the relative paths, the data folder as well as shot.png
    // and run.jsonl, land inside it, where TearDown clears them. Errors are joined to the output
    // so that tests can search for them.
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

// The real module with the version it names changed to 9.x.
std::string ForeignCopy(const std::string& file) {
    std::string bytes;
    EXPECT_TRUE(engine::ReadFile(fs::path(TARNEL_BINARY).parent_path() / file, bytes));
    // The closing zero byte is part of the search, so the version matches only where its string
    // ends and not as the start of a longer one.
    const std::string version = std::string(TARNEL_VERSION) + '\0';
    const size_t at = bytes.find(version);
    EXPECT_NE(at, std::string::npos);
    // A second match would leave it unclear which one is the module's version mark.
    EXPECT_EQ(bytes.find(version, at + 1), std::string::npos) << "the version is not one mark";
    // Overwrites one byte, so the file keeps its length and all offsets inside it still hold. A
    // version 1.2.3 would become 9.2.3.
    if (at != std::string::npos) bytes[at] = '9';
    return bytes;
}

TEST_F(ModulelessProgram, ARunThatNeedsAMissingOrBrokenModuleSaysWhichAndStops) {
    // Missing leaves no file, Damaged puts text in its place, and Foreign puts a loadable library
    // that names another version.
    enum class Module { Missing, Damaged, Foreign };
    struct Case {
        const char* what;
        const char* file;
        Module module;
        std::string args;
        std::string said;
    };
    // Makes the same change as ForeignCopy, the first character replaced by 9, so the message must
    // quote the version found in the altered module.
    const std::string foreign = "belongs to version 9" + std::string(TARNEL_VERSION).substr(1);
    const std::string picture = "--headless --frames 1 --screenshot shot.png";
    const std::string recording = "--headless --frames 1 --record run.jsonl";
    const Case cases[] = {
        {"a picture", "tarnel-sdl.so", Module::Missing, picture,
         "cannot draw the screenshot: the module tarnel-sdl.so is missing"},
        {"a window", "tarnel-sdl.so", Module::Missing, "--frames 1",
         "cannot open the window: the module tarnel-sdl.so"},
        {"a damaged shell", "tarnel-sdl.so", Module::Damaged, picture, "cannot load"},
        {"a shell of another version", "tarnel-sdl.so", Module::Foreign, picture, foreign},
        {"a recording's digest", "tarnel-net.so", Module::Missing, recording,
         "no SHA-256: the module tarnel-net.so is missing"},
        {"a damaged network module", "tarnel-net.so", Module::Damaged, recording, "cannot load"},
        {"a network module of another version", "tarnel-net.so", Module::Foreign, recording,
         foreign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path module = folder / "bin" / c.file;
        // Each case starts without the module; for Missing nothing more is done. The streams below
        // are temporaries that close at the end of their statements, so the file is complete
        // before the program runs.
        fs::remove(module);
        if (c.module == Module::Damaged) std::ofstream(module) << "not a library";
        if (c.module == Module::Foreign)
            std::ofstream(module, std::ios::binary) << ForeignCopy(c.file);
        const ProgramRun run = Run(c.args);
        // Removed before the checks, so the next case, which may use the other module, does not
        // find this one.
        fs::remove(module);
        // Status 3 sets a module that cannot be loaded apart from a bad option, which ends with 2.
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        // The program must stop before it writes any picture.
        EXPECT_FALSE(fs::exists(folder / "shot.png"));
    }
}

}  // namespace
}  // namespace tarnel
