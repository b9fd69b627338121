#pragma once
// The asset package service, by location. Pictures come from the sprite
// catalogue, prefabs and scenes from the PrefabRegistry's builders. Loads
// complete in a later frame, like a real package would. The content files
// (tables, catalogues, pictures) are found through the default package once
// it is initialized, and straight in the content folder before.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Task.h"
#include "engine/services/AssetHandle.h"
#include "engine/services/package/AssetPackage.h"

namespace engine {

struct AssetInfo {
    std::string location;
};

class AssetService {
  public:
    static AssetService& Get();

    void Initialize();
    // The version of the default package's content once it is initialized.
    const std::string& PackageVersion() const;

    // Null when no package of that name was created.
    AssetPackage* TryGetPackage(const std::string& name) const;
    AssetPackage& CreatePackage(const std::string& name);
    void SetDefaultPackage(AssetPackage& package) { _defaultPackage = &package; }

    // A content file by its path below the content folder ("config/items.json");
    // nullopt when the content in use has no such file.
    std::optional<std::filesystem::path> ContentFile(std::string_view path) const;
    // The content's file paths below `folder`, in order.
    std::vector<std::string> ContentFilesUnder(std::string_view folder) const;

    // An unknown location logs one error line (once per location); its handle
    // completes with nothing.
    AssetHandle LoadAssetAsync(const std::string& location);
    // Replaces the active scene in a later frame; false, with one error line,
    // for an unknown scene.
    Task<bool> LoadSceneAsync(std::string location);
    // A sprite, prefab, scene or tagged location.
    bool CheckLocationValid(const std::string& location) const;

    void RegisterTag(const std::string& tag, const std::string& location);
    // In registration order.
    std::vector<AssetInfo> GetAssetInfos(const std::string& tag) const;

    // Milliseconds of asynchronous work allowed per frame. Only stored: every
    // load here takes a single frame.
    void SetTimeSlice(int milliseconds) { _timeSliceMs = milliseconds; }
    int TimeSlice() const { return _timeSliceMs; }

    // Forgets every package: the content is found in the content folder again.
    void ClearPackages();
    void Reset();

  private:
    const AssetPackage* ContentPackage() const;

    std::string _packageVersion;
    std::map<std::string, std::unique_ptr<AssetPackage>> _packages;
    AssetPackage* _defaultPackage = nullptr;
    int _timeSliceMs = 0;
    std::unordered_map<std::string, std::vector<std::string>> _tags;
    std::unordered_set<std::string> _reportedMissing;
};

}  // namespace engine
