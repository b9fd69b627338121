#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "app/CommandLine.h"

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
    auto cl =
        Parse({"--headless", "--seed", "42", "--frames", "120", "--moves", "UDLR", "--screenshot",
               "a.png", "--dump-state", "--data-dir", "/tmp/x", "--fullscreen"},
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
}

TEST(CommandLine, RefusesBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},      {"--frames"},      {"--frames", "-3"}, {"--frames", "ten"},
        {"--seed", "1x"}, {"--moves", "UX"}, {"--data-dir"}};
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

nlohmann::json HeroCard(const nlohmann::json& state) {
    for (auto& card : state["cards"])
        if (card["entity"] == "Hero") return card;
    return nullptr;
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
