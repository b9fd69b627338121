/*
 * Checks the command line at two levels. The CommandLine tests call ParseCommandLine and the usage
 * helpers directly in this process; the Program tests start the built program through Tarnel and
 * judge it by its exit status and what it prints. Where a run ends with --dump-state, its standard
 * output is parsed as JSON, so those runs send the error stream elsewhere.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "app/ScreenOpener.h"

namespace tarnel {
namespace {

// Takes the arguments by value because argv needs writable characters that outlive the call. The
// program name goes in first, as argv[0], and before the pointers are taken: inserting later would
// move the strings and leave the pointers dangling.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tarnel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl =
        Parse({"--headless", "--seed", "42", "--frames", "120", "--moves", "UDLR", "--screenshot",
               "a.png", "--dump-state", "--data-dir", "/tmp/x", "--fullscreen", "--content-url",
               "https://cdn.example/content/", "--text-size", "125", "--version", "--odds"},
              error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->randomSeed, 42u);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->moves, "UDLR");
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_TRUE(cl->dumpState);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_TRUE(cl->fullscreen);
    EXPECT_EQ(cl->contentUrl, "https://cdn.example/content/");
    EXPECT_EQ(cl->textSize, 125);
    EXPECT_TRUE(cl->version);
    EXPECT_TRUE(cl->odds);
    // An option that was not given keeps its off value, even with its counterpart --fullscreen
    // set.
    EXPECT_FALSE(cl->windowed);
}

TEST(CommandLine, RefusesBadInput) {
    // Each entry is a whole command line with one thing wrong: an unknown name, a missing value, a
    // value out of range or one with trailing characters, such as 1x. 130 is refused as a text
    // size although 125 passes above, so being a positive number is not enough.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--seed", "1x"},
        {"--moves", "UX"},
        {"--data-dir"},
        // A content server speaks http or https: no local files, no other schemes.
        {"--content-url", "file:///etc/"},
        {"--content-url", "ftp://host/"},
        {"--content-url", "http://"},
        {"--content-url"},
        {"--text-size"},
        {"--text-size", "130"},
        {"--text-size", "0"},
        {"--text-size", "150%"}};
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Returns the first card whose entity is Hero, or a JSON null. Indexing that null gives another
// null, so without a hero the comparisons in the tests fail instead of crashing.
nlohmann::json HeroCard(const nlohmann::json& state) {
    for (auto& card : state["cards"])
        if (card["entity"] == "Hero") return card;
    return nullptr;
}

TEST(CommandLine, TheUsageNamesEveryScreenThatOpenCanShow) {
    const std::string usage = UsageText();
    const std::string names = OpenableScreenNames();
    size_t start = 0;
    while (start < names.size()) {
        // After the last name find returns npos, which min cuts to the length. For "ab, cd" end is
        // 2, start becomes 4, end is then 6, and start 8 ends the loop.
        const size_t end = std::min(names.find(", ", start), names.size());
        const std::string name = names.substr(start, end - start);
        // The space before and the comma or newline after make the match a whole word, so a name
        // inside a longer one does not count. It also requires the last name to close its line in
        // the usage.
        EXPECT_NE(usage.find(" " + name + (end == names.size() ? "\n" : ",")), std::string::npos)
            << name;
        start = end + 2;
    }
}

TEST(Program, AnUnknownOptionPrintsTheUsageAndExitsWithTwo) {
    // Both streams are joined, so the usage is found whichever one it is printed on.
    ProgramRun run = Tarnel("--nonsense 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("Usage: tarnel"), std::string::npos);
}

TEST(Program, DumpsTheBoardAsJsonAfterTheMoves) {
    ProgramRun still = Tarnel("--headless --frames 300 --dump-state 2>/dev/null");
    ASSERT_EQ(still.status, 0);
    auto state = nlohmann::json::parse(still.out);
    EXPECT_EQ(state["cards"].size(), 9u);
    EXPECT_EQ(HeroCard(state)["x"], 1);
    EXPECT_EQ(HeroCard(state)["y"], 1);
    EXPECT_TRUE(state["hero"]["stats"].contains("Attack"));

    // From (1, 1), U raises y to 2 and L lowers x to 0, hence (0, 2) below. The count stays at
    // nine because the places left behind are filled again.
    ProgramRun moved = Tarnel("--headless --moves UL --dump-state 2>/dev/null");
    ASSERT_EQ(moved.status, 0);
    state = nlohmann::json::parse(moved.out);
    EXPECT_EQ(state["cards"].size(), 9u);
    EXPECT_EQ(HeroCard(state)["x"], 0);
    EXPECT_EQ(HeroCard(state)["y"], 2);
}

// Headless runs play the odds only for a picture (or --odds): then every
// enemy shown has them, played in full, and the dump lists them.
TEST(Program, AScreenshotRunEndsWithTheOddsOnTheEnemyCards) {
    const std::string moves = "--headless --seed 3 --moves RR --dump-state";
    // The process id keeps test processes running side by side from sharing one picture file.
    const std::string png =
        ::testing::TempDir() + "odds-board-" + std::to_string(::getpid()) + ".png";
    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture);
        ProgramRun run =
            Tarnel(moves + (picture ? " --screenshot " + png : std::string()) + " 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        int enemies = 0;
        const auto state = nlohmann::json::parse(run.out);
        for (const auto& card : state["cards"]) {
            if (card["entity"] != "Enemy") continue;
            ++enemies;
            // Checks both directions: with a picture each enemy must carry odds, without one none
            // may.
            ASSERT_EQ(card.contains("odds"), picture) << card.dump();
            if (!picture) continue;
            EXPECT_EQ(card["odds"]["fights"], 400);
            EXPECT_GE(card["odds"]["win_chance"], 0.0);
            EXPECT_LE(card["odds"]["win_chance"], 1.0);
            EXPECT_GT(card["odds"]["health_left"], 0.0);
        }
        // Without this the test would pass on a board with no enemies, where the loop checks
        // nothing.
        EXPECT_GT(enemies, 0);
    }
    std::remove(png.c_str());
}

// The first U takes the hero from y 1 to the top row, y 2. The other two lead off the board, and
// the run must still end normally with y at 2.
TEST(Program, AMoveOffTheBoardDoesNothing) {
    ProgramRun run = Tarnel("--headless --moves UUU --dump-state 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(HeroCard(state)["y"], 2);
}

// The stored setting alone turns on host mode; one that is not an http or
// https address is ignored. The closed loopback port fails at once.
TEST(Program, TheStoredContentServerSettingChoosesTheServer) {
    struct Case {
        const char* url;
        const char* mode;
        const char* logged;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:1/", "HostPlayMode",
               "127.0.0.1:1/PC/DefaultPackage/Demo/DefaultPackage.version"},
          Case{"file:///etc/", "OfflinePlayMode", "Ignoring the content server setting"}}) {
        const std::string folder = ::testing::TempDir() + "tarnel-cli-setting-" +
                                   std::to_string(::getpid()) + "-" + c.mode;
        std::filesystem::create_directories(folder);
        // The setting must be on disk before the program starts. The temporary stream closes at
        // the end of this statement, which flushes it. No --content-url is passed below, so only
        // this file can choose the server.
        std::ofstream(folder + "/prefs.json") << nlohmann::json{{"ContentServerUrl", c.url}}.dump();
        ProgramRun run = Tarnel("--data-dir " + folder + " --headless --frames 200 2>&1");
        std::filesystem::remove_all(folder);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.mode), std::string::npos) << c.url;
        EXPECT_NE(run.out.find(c.logged), std::string::npos) << c.url;
    }
}

}  // namespace
}  // namespace tarnel
