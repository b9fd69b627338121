#pragma once
// Hands the configuration tables to GameConfigDataManager: every text asset
// under its name, a later asset replacing an earlier one of the same name.
#include <filesystem>
#include <string>
#include <vector>

#include "player/GameConfig.h"

namespace tarnel {

struct TextAsset {
    std::string name;
    std::string text;
};

class GameDataConfig : public ConfigBehaviour {
  public:
    std::vector<TextAsset> textAssets;

    void Configure() override;

    // Every *.json file of `folder`, named without its extension, in file-name
    // order; an unreadable file is left out with an error line.
    static std::vector<TextAsset> ReadTextAssets(const std::filesystem::path& folder);
    // The tables in config/ of the content in use, in path order.
    static std::vector<TextAsset> ReadContentTables();
};

}  // namespace tarnel
