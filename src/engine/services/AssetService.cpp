/*
 * Resolves asset locations against the sprite catalogue and prefab registry, and finds content
 * files through the default package or the plain content folder. A load is resolved in full when
 * it is requested; only its completion is delayed, by comparing the scheduler's clock with the
 * request time. Handles share that one load record, so releasing through one handle empties the
 * others too. The default package is a borrowed pointer into the package map, and it counts only
 * once it is initialized.
 */
#include "engine/services/AssetService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
constexpr const char* kPackageVersion = "1.0.0";
}  // namespace

// Done once the scheduler has ticked past the request: the next frame.
bool AssetHandle::Load::IsDone() const {
    // Strictly greater: a load requested at 2.0 is still pending while the clock reads 2.0, and
    // done once it reads, say, 2.016.
    return Scheduler::Get().Now() > requestedAt;
}

bool AssetHandle::IsDone() const {
    // An empty handle never reports done, though awaiting one completes at once; a loop polling
    // this must check for that case.
    return _load && _load->IsDone();
}

const std::string& AssetHandle::Location() const {
    static const std::string none;
    return _load ? _load->location : none;
}

Sprite AssetHandle::GetSprite() const {
    return IsValid() ? _load->sprite : Sprite{};
}

Node* AssetHandle::InstantiateSync(Node* parent) const {
    // Completion is not checked, so a prefab can be built in the same frame it was requested.
    if (!IsValid() || !_load->isPrefab) {
        Log::Error("Can not instantiate asset : " + Location());
        return nullptr;
    }
    std::unique_ptr<Node> node = PrefabRegistry::Get().Instantiate(_load->location);
    if (!node) return nullptr;
    // Ownership passes to the parent or the active scene; the caller gets a borrowed pointer.
    return parent ? parent->AddChild(std::move(node))
                  : SceneManager::Get().Active().AddRoot(std::move(node));
}

void AssetHandle::Release() {
    if (!_load) return;
    // The location and request time stay, so the handle can still be named in errors and pending
    // waits still end.
    _load->released = true;
    _load->sprite = Sprite{};
}

AssetHandle::Awaiter AssetHandle::operator co_await() const {
    return Awaiter{_load};
}

// A load not yet done was asked at the scheduler's present time: it is done
// at the first tick after that time, which is a wait for the time just after it.
void AssetHandle::Awaiter::await_suspend(std::coroutine_handle<> awaiting) const {
    Scheduler::Get().ResumeAt(std::nextafter(load->requestedAt, HUGE_VAL), awaiting);
}

AssetService& AssetService::Get() {
    static AssetService service;
    return service;
}

void AssetService::Initialize() {
    _packageVersion = kPackageVersion;
}

const std::string& AssetService::PackageVersion() const {
    const AssetPackage* package = ContentPackage();
    return package ? package->PackageVersion() : _packageVersion;
}

AssetPackage* AssetService::TryGetPackage(const std::string& name) const {
    auto it = _packages.find(name);
    return it == _packages.end() ? nullptr : it->second.get();
}

AssetPackage& AssetService::CreatePackage(const std::string& name) {
    auto& slot = _packages[name];
    // A repeated name returns the existing package, so references handed out earlier stay good
    // until the packages are cleared.
    if (!slot) slot = std::make_unique<AssetPackage>(name);
    return *slot;
}

const AssetPackage* AssetService::ContentPackage() const {
    return _defaultPackage && _defaultPackage->IsInitialized() ? _defaultPackage : nullptr;
}

std::optional<std::filesystem::path> AssetService::ContentFile(std::string_view path) const {
    if (const AssetPackage* package = ContentPackage()) return package->FilePath(path);
    auto file = DataFolder::ContentPath() / path;
    if (!std::filesystem::exists(file)) return std::nullopt;
    return file;
}

std::vector<std::string> AssetService::ContentFilesUnder(std::string_view folder) const {
    if (const AssetPackage* package = ContentPackage()) return package->FilesUnder(folder);
    std::vector<std::string> paths;
    std::error_code ec;
    const auto root = DataFolder::ContentPath();
    // A folder that can't be opened gives an empty list, and an error while advancing ends the
    // walk with the paths found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            paths.push_back(it->path().lexically_relative(root).generic_string());
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

AssetHandle AssetService::LoadAssetAsync(const std::string& location) {
    auto load = std::make_shared<AssetHandle::Load>();
    load->location = location;
    load->requestedAt = Scheduler::Get().Now();
    if (std::optional<Sprite> sprite = SpriteCatalog::Get().FindKnown(location))
        load->sprite = std::move(*sprite);
    else if (PrefabRegistry::Get().HasPrefab(location))
        load->isPrefab = true;
    else if (!CheckLocationValid(location) && _reportedMissing.insert(location).second)
        Log::Error("Can not found asset : " + location);
    return AssetHandle(std::move(load));
}

Task<bool> AssetService::LoadSceneAsync(std::string location) {
    if (!PrefabRegistry::Get().HasScene(location)) {
        Log::Error("Can not found scene : " + location);
        co_return false;
    }
    // The location is taken by value so that it outlives this suspension.
    co_await NextFrame{};
    co_return SceneManager::Get().LoadScene(location);
}

bool AssetService::CheckLocationValid(const std::string& location) const {
    const PrefabRegistry& prefabs = PrefabRegistry::Get();
    if (SpriteCatalog::Get().Has(location) || prefabs.HasPrefab(location) ||
        prefabs.HasScene(location))
        return true;
    return std::any_of(_tags.begin(), _tags.end(), [&](const auto& tag) {
        return std::find(tag.second.begin(), tag.second.end(), location) != tag.second.end();
    });
}

void AssetService::RegisterTag(const std::string& tag, const std::string& location) {
    auto& locations = _tags[tag];
    if (std::find(locations.begin(), locations.end(), location) == locations.end())
        locations.push_back(location);
}

std::vector<AssetInfo> AssetService::GetAssetInfos(const std::string& tag) const {
    std::vector<AssetInfo> infos;
    auto it = _tags.find(tag);
    if (it == _tags.end()) return infos;
    for (const std::string& location : it->second) infos.push_back({location});
    return infos;
}

void AssetService::ClearPackages() {
    // Cleared first, as the map owns the package it points to.
    _defaultPackage = nullptr;
    _packages.clear();
}

void AssetService::Reset() {
    _packageVersion.clear();
    ClearPackages();
    _timeSliceMs = 0;
    _tags.clear();
    // A location still missing after a reset is logged once more.
    _reportedMissing.clear();
}

}  // namespace engine
