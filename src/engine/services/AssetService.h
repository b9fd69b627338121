#pragma once
// The asset package service, by location. Pictures come from the sprite
// catalogue, prefabs and scenes from the PrefabRegistry's builders. Loads
// complete in a later frame, like a real package would.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Task.h"
#include "engine/services/AssetHandle.h"

namespace engine {

struct AssetInfo {
    std::string location;
};

class AssetService {
  public:
    static AssetService& Get();

    void Initialize();
    const std::string& PackageVersion() const { return _packageVersion; }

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

    void Reset();

  private:
    std::string _packageVersion;
    int _timeSliceMs = 0;
    std::unordered_map<std::string, std::vector<std::string>> _tags;
    std::unordered_set<std::string> _reportedMissing;
};

}  // namespace engine
