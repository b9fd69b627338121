/*
 * Parses the command line and takes the first choice that applies. A parse error returns 2, the
 * help, version and rarity paths return 0, and otherwise the result of GameRunner is the exit
 * code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Random.h"
#include "player/GameDataManager.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = tarnel::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << "tarnel: " << error << "\n\n" << tarnel::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << tarnel::UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << tarnel::VersionText();
        return 0;
    }
    if (options->testRarity) {
        // Seeded here because this path returns before GameRunner gets the options.
        if (options->randomSeed) engine::Random::Global().Reseed(*options->randomSeed);
        tarnel::GameDataManager::TestRarity();
        return 0;
    }
    return tarnel::GameRunner(*options).Run();
}
