#pragma once
// Loads, instantiates and releases content by location: sprites of the
// catalogue, prefabs and scenes of the builder registry. Loads complete in a
// later frame, as a real package service's would.
#include <coroutine>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

namespace engine {

class Node;

class AssetHandle {
public:
    explicit AssetHandle(std::string location) : _location(std::move(location)) {}
    const std::string& Location() const { return _location; }
    bool IsDone() const { return _done; }
    // The sprite at the location (none when it is no sprite).
    Sprite GetSprite() const;
    // Builds the prefab at the location; with no parent it becomes a root of the active scene.
    Node* InstantiateSync(Node* parent = nullptr) const;
    void Release() { _released = true; }
    bool IsReleased() const { return _released; }

    bool await_ready() const noexcept { return _done; }
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::Get().ResumeNextFrame(h); }
    void await_resume() noexcept { _done = true; }

private:
    std::string _location;
    bool _done = false;
    bool _released = false;
};

struct AssetInfo {
    std::string location;
};

class AssetService {
public:
    static AssetService& Get();
    void Initialize() {}
    AssetHandle LoadAssetAsync(const std::string& location) { return AssetHandle(location); }
    // Replaces the active scene in a later frame; false (and an error line) for an unknown scene.
    Task<bool> LoadSceneAsync(std::string location);
    bool CheckLocationValid(const std::string& location) const;
    void RegisterTag(const std::string& tag, const std::string& location);
    std::vector<AssetInfo> GetAssetInfos(const std::string& tag) const;
    const std::string& PackageVersion() const { return _version; }
    void SetPackageVersion(std::string version) { _version = std::move(version); }
    void SetTimeSlice(int milliseconds) { _timeSliceMs = milliseconds; }
    int TimeSlice() const { return _timeSliceMs; }

private:
    std::unordered_map<std::string, std::vector<std::string>> _tags;
    std::string _version = "1.0.0";
    int _timeSliceMs = 30;
};

}  // namespace engine
