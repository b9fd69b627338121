#pragma once
// The options of the `tarnel` program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Headless: every frame in full instead of jumping over the idle ones.
    bool frameByFrame = false;
    bool fullscreen = false;
    // --windowed: a window even when the game was last left full screen.
    bool windowed = false;
    std::string dataDir;
    std::optional<uint64_t> randomSeed;
    std::optional<long long> frames;
    std::string moves;  // U, D, L, R: one turn each
    std::string screenshot;
    // A popup or screen to open once the board is ready and the moves are done.
    std::string open;
    bool dumpState = false;
    // Headless: play the fight odds on the enemy cards (a screenshot run does anyway).
    bool odds = false;
    // Sets the stored text size setting (100, 125 or 150) before the game starts.
    std::optional<int> textSize;
    // Turns for the soak to play by itself, checking the board after each.
    std::optional<long long> autoplay;
    // Log the equipment rarity distribution of every lucky level, then exit.
    bool testRarity = false;
    // A content server (http or https) to update the content from at start.
    std::string contentUrl;
    // Write the run's inputs to this file as a replay.
    std::string record;
    // Play this replay headless and print the digest of its final state.
    std::string replay;
};

// http:// or https:// followed by a host.
bool IsContentServerUrl(std::string_view url);

// Parses argv; on a bad or unknown option returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const std::string& UsageText();
// "tarnel " and the version of this build.
std::string VersionText();

}  // namespace tarnel
