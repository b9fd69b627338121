#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ScreenOpener.h"

namespace tarnel {
namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tarnel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = Parse({"--headless", "--seed", "42", "--frames", "120", "--moves", "UDLR",
                     "--screenshot", "a.png", "--dump-state", "--data-dir", "/tmp/x",
                     "--fullscreen", "--text-size", "125", "--version"},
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
    EXPECT_EQ(cl->textSize, 125);
    EXPECT_TRUE(cl->version);
    EXPECT_FALSE(cl->windowed);
}

TEST(CommandLine, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--frames"},           {"--frames", "-3"},
        {"--frames", "ten"},  {"--seed", "1x"},       {"--moves", "UX"},
        {"--data-dir"},       {"--text-size"},        {"--text-size", "130"},
        {"--text-size", "0"}, {"--text-size", "150%"}};
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The program itself, headless, as a reviewer runs it.
struct ProgramRun {
    int status;
    std::string out;
};

// Each run gets a data folder of its own: CTest runs these tests side by side.
ProgramRun Tarnel(const std::string& args) {
    static int runs = 0;
    const std::string folder = ::testing::TempDir() + "tarnel-cli-" + std::to_string(::getpid()) +
                               "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "-" + std::to_string(runs++);
    std::string command = std::string(TARNEL_BINARY) + " --data-dir " + folder + " " + args;
    ProgramRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
        const size_t end = std::min(names.find(", ", start), names.size());
        const std::string name = names.substr(start, end - start);
        EXPECT_NE(usage.find(" " + name + (end == names.size() ? "\n" : ",")), std::string::npos)
            << name;
        start = end + 2;
    }
}

TEST(Program, AnUnknownOptionPrintsTheUsageAndExitsWithTwo) {
    ProgramRun run = Tarnel("--nonsense 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("Usage: tarnel"), std::string::npos);
}

TEST(Program, DumpsTheBoardAsJsonAfterTheMoves) {
    ProgramRun still = Tarnel("--headless --frames 120 --dump-state 2>/dev/null");
    ASSERT_EQ(still.status, 0);
    auto state = nlohmann::json::parse(still.out);
    EXPECT_EQ(state["cards"].size(), 9u);
    EXPECT_EQ(HeroCard(state)["x"], 1);
    EXPECT_EQ(HeroCard(state)["y"], 1);
    EXPECT_TRUE(state["hero"]["stats"].contains("Attack"));

    ProgramRun moved = Tarnel("--headless --moves UL --dump-state 2>/dev/null");
    ASSERT_EQ(moved.status, 0);
    state = nlohmann::json::parse(moved.out);
    EXPECT_EQ(state["cards"].size(), 9u);
    EXPECT_EQ(HeroCard(state)["x"], 0);
    EXPECT_EQ(HeroCard(state)["y"], 2);
}

TEST(Program, AMoveOffTheBoardDoesNothing) {
    ProgramRun run = Tarnel("--headless --moves UUU --dump-state 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(HeroCard(state)["y"], 2);
}

}  // namespace
}  // namespace tarnel
