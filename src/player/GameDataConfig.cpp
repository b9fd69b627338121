/*
 * Loads JSON tables as named texts and stores them in the configuration data module. The two
 * static readers build asset lists, one from a plain folder and one from the asset service, and
 * Configure copies whatever `textAssets` holds into the module's tables. A file that cannot be
 * read is logged and skipped, so one bad table does not stop the rest.
 */
#include "player/GameDataConfig.h"

#include <algorithm>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/AssetService.h"
#include "model/GameConfigDataManager.h"

#include <stdexcept>

namespace tarnel {

void GameDataConfig::Configure() {
    auto* config = GameConfigDataManager::Instance();
    if (!config) throw std::runtime_error("the configuration data module is gone");
    auto& tables = config->gameDataConfig;
    for (const TextAsset& asset : textAssets) tables[asset.name] = asset.text;
}

std::vector<TextAsset> GameDataConfig::ReadTextAssets(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec)
        engine::Log::Error("Cannot list configuration folder " + folder.string() + ": " +
                           ec.message());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());

    std::vector<TextAsset> assets;
    for (const auto& file : files) {
        TextAsset asset{file.stem().string(), {}};
        if (engine::ReadFile(file, asset.text))
            assets.push_back(std::move(asset));
        else
            engine::Log::Error("Cannot read configuration file " + file.string());
    }
    return assets;
}

std::vector<TextAsset> GameDataConfig::ReadContentTables() {
    const engine::AssetService& service = engine::AssetService::Get();
    std::vector<TextAsset> assets;
    for (const std::string& path : service.ContentFilesUnder("config")) {
        const std::filesystem::path table(path);
        // Only direct children count: config/a.json is taken, while config/sub/a.json is passed
        // over.
        if (table.extension() != ".json" || table.parent_path() != "config") continue;
        TextAsset asset{table.stem().string(), {}};
        auto file = service.ContentFile(path);
        // A path the service cannot resolve to a file is reported just like one that fails to
        // read.
        if (file && engine::ReadFile(*file, asset.text))
            assets.push_back(std::move(asset));
        else
            engine::Log::Error("Cannot read configuration file " + path);
    }
    return assets;
}

}  // namespace tarnel
