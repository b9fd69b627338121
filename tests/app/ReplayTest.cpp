/*
 * Records runs of the real program, replays them and compares the digest of the final state with
 * the one stored in the recording. A recording is a text file of one JSON object per line: a
 * header, the player's steps and an end line with the digest. Tests of bad input take a good
 * recording apart into lines, change some, write the result to a scratch folder and expect a
 * certain exit status and reason. The last two tests call the recorder and the Base64 functions
 * directly, without starting the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Only read here; changed copies go to a test's own folder.
const fs::path kFixtures = fs::path(TARNEL_FIXTURES_DIR) / "replay";

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Drops the line ends. A final newline adds no empty last line, and empty text gives no lines at
// all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Ends every line with a newline, the last too, so a file that ended with one comes back unchanged
// from Lines and Joined.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The digest a recording ended with.
std::string RecordedDigest(const fs::path& file) {
    static const std::regex digest("\"end\":\"([0-9a-f]{64})\"");
    std::smatch match;
    // The digest is looked for in the last line only, so the file must have at least one line.
    const std::string last = Lines(ReadText(file)).back();
    return std::regex_search(last, match, digest) ? match[1].str() : "";
}

// `more` is placed after the file name and goes to the shell as it is. Tests pass 2>&1 there
// because RunCommand captures standard output alone.
ProgramRun Replay(const fs::path& file, const std::string& more = "") {
    return RunCommand(std::string(TARNEL_BINARY) + " --replay '" + file.string() + "' " + more);
}

class ReplayFiles : public ::testing::Test {
  protected:
    fs::path Folder() {
        // Made on first use and kept for the rest of the test, so later calls give the same folder
        // and a test that never asks leaves nothing to remove.
        if (_folder.empty()) {
            _folder = fs::path(::testing::TempDir()) /
                      ("tarnel-replay-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::create_directories(_folder);
        }
        return _folder;
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = Folder() / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. An older file of that name is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        if (!_folder.empty()) fs::remove_all(_folder, ec);
    }

  private:
    fs::path _folder;
};

// Runs recorded in the window (keys, clicks on cards, a chest's choice, the
// bag, the item window, the quit question), by the soak, and from a save
// left by the soak. Any change of a rule, a draw or a drop order that alters
// one of these runs fails here.
TEST(Replay, RecordedRunsReplayToTheirDigests) {
    for (const char* name : {"window_seed21", "soak_seed11", "saved_moves_seed4"}) {
        SCOPED_TRACE(name);
        const fs::path file = kFixtures / (std::string(name) + ".jsonl");
        const ProgramRun run = Replay(file, "2>&1");
        EXPECT_EQ(run.status, 0) << run.out;
        // The digest may stand among other output here, since error messages are captured too.
        EXPECT_NE(run.out.find(RecordedDigest(file) + "\n"), std::string::npos) << run.out;
    }
}

// The window takes its frames as they come (the dummy video driver);
// the headless replay must still end in the same state.
TEST_F(ReplayFiles, RunsRecordedHeadlessAndInAWindowReplayToTheirDigests) {
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"headless", "--headless --seed 6 --moves RRULDDLURD"},
        {"window", "--windowed --seed 9 --moves RRULDDLU --frames 500"},
    };
    for (const auto& [name, args] : runs) {
        SCOPED_TRACE(name);
        // The recording lies beside the run's data folder, for example headless.jsonl next to
        // headless.
        const fs::path file = Folder() / (name + ".jsonl");
        const ProgramRun recorded =
            RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(TARNEL_BINARY) +
                       " --data-dir '" + (Folder() / name).string() + "' " + args + " --record '" +
                       file.string() + "' 2>/dev/null");
        ASSERT_EQ(recorded.status, 0);
        const ProgramRun replayed = Replay(file, "2>&1");
        EXPECT_EQ(replayed.status, 0) << replayed.out;
        // Stricter than a search: with standard error merged in, the replay may print the digest
        // line and nothing else.
        EXPECT_EQ(replayed.out, RecordedDigest(file) + "\n");
    }
}

// Every way a file can be wrong is told, with status 4, before anything plays.
TEST_F(ReplayFiles, DamagedShortOrForeignFilesAreRefusedWithTheirReason) {
    const std::vector<std::string> good = Lines(ReadText(kFixtures / "soak_seed11.jsonl"));
    using Change = std::function<void(std::vector<std::string>&)>;
    const std::vector<std::tuple<std::string, Change, std::string>> cases = {
        {"cut", [](auto& l) { l.resize(l.size() / 2); }, "cut short"},
        {"empty", [](auto& l) { l.clear(); }, "cut short"},
        {"half line", [](auto& l) { l[3].resize(10); }, "line 4: it is not a JSON object"},
        {"version",
         [](auto& l) {
             l[0] = std::regex_replace(l[0], std::regex("\"program\":\"[^\"]*\""),
                                       "\"program\":\"0.0.1\"");
         },
         "recorded by tarnel 0.0.1"},
        {"not a replay", [](auto& l) { l[0] = "{\"seed\":1}"; }, "not a Tarnel replay"},
        {"a path out of the folder",
         [](auto& l) {
             // This relies on the fixture's header having an empty "files" object; with anything
             // else the pattern would not match and the file would stay good.
             l[0] = std::regex_replace(l[0], std::regex("\"files\":\\{\\}"),
                                       "\"files\":{\"../prefs.json\":\"\"}");
         },
         "no save or setting"},
        {"half a step",
         [](auto& l) { l[1] = std::regex_replace(l[1], std::regex("\\[[^\\]]*\\]"), "[0.5,0]"); },
         "out of range"},
        {"two kinds", [](auto& l) { l[1].insert(1, "\"key\":\"Escape\","); }, "not one step"},
        {"back in time", [](auto& l) { std::swap(l[1], l[2]); }, "before the line above"},
        {"after the end", [](auto& l) { l.push_back(l[1]); }, "more after the end line"},
    };
    for (const auto& [name, change, reason] : cases) {
        SCOPED_TRACE(name);
        // A fresh copy for each case, so that only one kind of damage is present at a time.
        std::vector<std::string> lines = good;
        change(lines);
        const ProgramRun run = Replay(Write("bad.jsonl", Joined(lines)), "2>&1");
        EXPECT_EQ(run.status, 4);
        EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
    }
}

TEST_F(ReplayFiles, AReplayThatGoesAnotherWayFailsInsteadOfEndingQuietly) {
    std::vector<std::string> lines = Lines(ReadText(kFixtures / "soak_seed11.jsonl"));
    // Skips the header and the end line and turns the first matching step around, from [0.0,1.0]
    // to [0.0,-1.0]. The file stays well formed, so it is played and fails with status 1, not with
    // the 4 of a refused file.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (lines[i].find("\"step\":[0.0,1.0]") != std::string::npos) {
            lines[i] = std::regex_replace(lines[i], std::regex("\\[0.0,1.0\\]"), "[0.0,-1.0]");
            break;
        }
    const ProgramRun run = Replay(Write("changed.jsonl", Joined(lines)), "2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.find("went another way") != std::string::npos ||
                run.out.find("another state") != std::string::npos)
        << run.out;
}

// A replay brings its own seed, moves and data; a recording keeps only what a player does.
TEST(Replay, OptionsThatWouldChangeTheRunAreRefused) {
    for (const char* options : {"--replay x.jsonl --seed 3", "--replay x.jsonl --moves RR",
                                "--replay x.jsonl --data-dir /tmp", "--replay x.jsonl --autoplay 5",
                                "--replay x.jsonl --record y.jsonl", "--replay x.jsonl --windowed",
                                "--record y.jsonl --open inventory"}) {
        SCOPED_TRACE(options);
        const ProgramRun run =
            RunCommand(std::string(TARNEL_BINARY) + " " + options + " 2>/dev/null");
        // Status 2 means refused options, as distinct from 4 for a bad file and 1 for a run that
        // diverged.
        EXPECT_EQ(run.status, 2);
    }
}

TEST_F(ReplayFiles, SettingsWithPasswordsOrServersStayOutOfARecording) {
    Write(
        "prefs.json",
        R"({"CloudSavePassword":"secret","CloudSaveUrl":"https://x/","ContentServerUrl":"http://y/","TextSize":125})");
    Write("local_Tarnel.dat", "save bytes");
    Write("notes.txt", "not the game's");
    const auto files = ReplayRecorder::StartingFiles(Folder());
    // notes.txt is left out. Of the settings, the password and both server addresses go, while
    // TextSize stays.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("prefs.json"), R"({"TextSize":125})");
    EXPECT_EQ(files.at("local_Tarnel.dat"), "save bytes");
}

TEST(Replay, Base64RoundTripsAndRefusesDamage) {
    // Lengths 0 to 4 cover each padding case and the step into a second group. The last string is
    // given its length because it starts with a zero byte.
    for (const std::string& bytes :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    // Two bytes are 16 bits, which fill three characters and leave one place for padding.
    EXPECT_EQ(Base64Encode("ab"), "YWI=");
    // In turn: padding missing, padding inside, a character outside the alphabet, padding first,
    // and data after the padding.
    for (const char* bad : {"YWI", "Y=I=", "YW*=", "=YWI", "YQ==YQ=="})
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tarnel
