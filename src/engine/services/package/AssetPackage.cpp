/*
 * Decides which files make up the content in use, where each one lies, and when a newer manifest
 * takes over. `_builtin` describes the shipped files, `_active` answers the file lookups, and
 * `_updated` holds a candidate whose files may still be missing. After InitializeAsync, an update
 * asks for the version, fetches its manifest and creates a downloader, in that order. Activate
 * then replaces `_active`.
 */
#include "engine/services/package/AssetPackage.h"

#include <algorithm>
#include <set>

#include "engine/core/BackgroundJob.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/package/HttpClient.h"

namespace engine {

namespace {
PackageResult Failure(std::string error) {
    return {false, std::move(error), {}};
}

// For " abc\n" the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters remain.
// Text that is all whitespace gives an empty string.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Runs the blocking request in a background job while the caller awaits it. The url is taken by
// value because a reference could dangle once the coroutine is suspended.
Task<HttpText> FetchText(std::string url, long timeoutSeconds, size_t maxBytes) {
    BackgroundJob<HttpText> job(
        [url = std::move(url), timeoutSeconds, maxBytes](const std::atomic<bool>& cancelled) {
            return HttpClient::GetText(url, timeoutSeconds, maxBytes, cancelled);
        });
    co_return std::move(co_await job);
}
}  // namespace

const char* PlayModeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::EditorSimulate:
            return "EditorSimulateMode";
        case PlayMode::Offline:
            return "OfflinePlayMode";
        case PlayMode::Host:
            return "HostPlayMode";
        case PlayMode::Web:
            return "WebPlayMode";
    }
    // Reached when the value is none of the enumerators, such as an integer cast to PlayMode.
    return "UnknownPlayMode";
}

// Returns nullopt with `error` set when the file cannot be read, does not parse, or belongs to
// another package.
std::optional<PackageManifest> AssetPackage::ReadManifest(const std::filesystem::path& path,
                                                          std::string& error) const {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "cannot read the manifest " + path.string();
        return std::nullopt;
    }
    auto manifest = PackageManifest::Parse(text, error);
    if (manifest && manifest->package != _name) {
        error = path.string() + " describes the package " + manifest->package;
        return std::nullopt;
    }
    return manifest;
}

Task<PackageResult> AssetPackage::InitializeAsync(PackageParameters parameters) {
    _parameters = std::move(parameters);
    const PlayMode mode = _parameters.playMode;
    if (mode != PlayMode::Offline && mode != PlayMode::Host)
        co_return Failure(std::string(PlayModeName(mode)) + " is not available on this platform");
    std::string error;
    auto builtin = ReadManifest(_parameters.builtinManifest, error);
    if (!builtin) co_return Failure(error);
    // Copied here because the next line moves the parsed manifest away. The shipped content is the
    // starting point, and only a usable cached manifest replaces it below.
    _builtin = *builtin;
    _active = std::move(*builtin);
    if (mode == PlayMode::Host) {
        std::error_code ec;
        // A folder that already exists is not an error, so later starts pass here too.
        std::filesystem::create_directories(_parameters.cacheFolder / "files", ec);
        if (ec) co_return Failure("cannot create the cache folder: " + ec.message());
        if (auto installed = ReadInstalledManifest()) _active = std::move(*installed);
    }
    // Reached only when the steps above succeeded; the version and manifest requests refuse to run
    // before that.
    _initialized = true;
    co_return PackageResult{true, {}, {}};
}

// The manifest of the last completed update, when it is newer than the
// shipped one and all of its files are still in the cache.
std::optional<PackageManifest> AssetPackage::ReadInstalledManifest() const {
    // No update has been recorded yet, which is normal, so nothing is logged.
    if (!std::filesystem::exists(InstalledManifestPath())) return std::nullopt;
    std::string error;
    auto installed = ReadManifest(InstalledManifestPath(), error);
    if (!installed) {
        Log::Warning("Ignoring the cached manifest: " + error);
        return std::nullopt;
    }
    // A newer game build can ship content that overtakes the cache. Equal versions keep the cached
    // manifest.
    if (ComparePackageVersions(installed->version, _builtin.version) < 0) return std::nullopt;
    for (const ManifestFile& file : installed->files)
        if (!IsShipped(file) && !IsCached(file)) {
            Log::Warning("The cached content " + installed->version + " lacks " + file.path);
            return std::nullopt;
        }
    return installed;
}

// Gives the reason to reject a version, or nullopt to accept it. The version already in use is
// accepted, so checking for updates when there are none succeeds.
std::optional<std::string> AssetPackage::Refusal(const std::string& version) const {
    if (!IsValidPackageVersion(version)) return "malformed package version \"" + version + "\"";
    if (ComparePackageVersions(version, _active.version) < 0)
        return "the package version " + version + " is older than the installed " + _active.version;
    return std::nullopt;
}

Task<PackageResult> AssetPackage::RequestPackageVersionAsync(long timeoutSeconds) {
    if (!_initialized) co_return Failure("the package is not initialized");
    if (_parameters.playMode != PlayMode::Host) co_return PackageResult{true, {}, _builtin.version};
    HttpText answer =
        co_await FetchText(Address(VersionFileName(_name)), timeoutSeconds, kMaxVersionBytes);
    if (!answer.ok) co_return Failure(answer.error);
    std::string version = Trimmed(answer.body);
    if (auto refusal = Refusal(version)) co_return Failure(*refusal);
    co_return PackageResult{true, {}, version};
}

Task<PackageResult> AssetPackage::UpdatePackageManifestAsync(std::string version,
                                                             long timeoutSeconds) {
    if (!_initialized) co_return Failure("the package is not initialized");
    // Checked again because this version comes from the caller, and it becomes part of the address
    // below.
    if (auto refusal = Refusal(version)) co_return Failure(*refusal);
    if (_parameters.playMode != PlayMode::Host) {
        if (version != _builtin.version)
            co_return Failure("the shipped package has no version " + version);
        // Lets offline mode follow the same steps as host mode: CreateResourceDownloader finds
        // these files shipped and activates the manifest at once.
        _updated = _builtin;
        co_return PackageResult{true, {}, version};
    }
    HttpText answer = co_await FetchText(Address(ManifestFileName(_name, version)), timeoutSeconds,
                                         kMaxManifestBytes);
    if (!answer.ok) co_return Failure(answer.error);
    std::string error;
    auto manifest = PackageManifest::Parse(answer.body, error);
    if (!manifest) co_return Failure("manifest " + version + ": " + error);
    // The file addresses are built from the manifest's own version, so it has to be the one that
    // was asked for.
    if (manifest->package != _name || manifest->version != version)
        co_return Failure("the manifest for " + version + " describes " + manifest->package + " " +
                          manifest->version);
    // Only a candidate so far; file lookups still read `_active`.
    _updated = std::move(*manifest);
    co_return PackageResult{true, {}, version};
}

std::unique_ptr<ResourceDownloader> AssetPackage::CreateResourceDownloader(int concurrent,
                                                                           int retries) {
    std::vector<DownloadItem> items;
    std::set<std::string> queued;  // files with the same bytes share one cache file
    if (_updated) {
        for (const ManifestFile& file : _updated->files) {
            // The order matters: a hash is recorded only for a file that needs fetching. If two
            // paths share one hash, the first is queued, the second finds its hash in the set and
            // is skipped, and both later resolve to the same cache file.
            if (IsShipped(file) || IsCached(file) || !queued.insert(file.sha256).second) continue;
            items.push_back({file.path, Address(PackageFileAddress(_updated->version, file.path)),
                             file.size, file.sha256, CachedFile(file)});
        }
    }
    // Without an updated manifest the list is empty and no callback is set, so the downloader
    // changes nothing.
    auto downloader = std::make_unique<ResourceDownloader>(
        std::move(items), _parameters.cacheFolder / "temp", concurrent, retries);
    if (_updated && downloader->TotalDownloadCount() == 0) {
        Activate(std::move(*_updated));
        // The manifest was moved from, so it is cleared to keep a later call from activating it
        // again.
        _updated.reset();
    } else if (_updated) {
        // The callback holds `this`, so the package must outlive any call to it. It carries its
        // own copy of the manifest, so what it activates is the one this download was made for.
        downloader->onDownloadSucceeded = [this, manifest = *_updated] {
            Activate(manifest);
            _updated.reset();
        };
    }
    return downloader;
}

// Only `_active` decides what stays. Run before a pending update is activated, this also removes
// the files already fetched for it, and they have to be downloaded again.
Task<PackageResult> AssetPackage::ClearUnusedCacheFilesAsync() {
    if (_parameters.playMode != PlayMode::Host) co_return PackageResult{true, {}, {}};
    std::set<std::string> used;
    for (const ManifestFile& file : _active.files) used.insert(file.sha256);
    std::error_code ec;
    std::filesystem::remove_all(_parameters.cacheFolder / "temp", ec);
    // Collected first and removed afterwards, because a directory iterator need not give
    // consistent results while entries disappear.
    std::vector<std::filesystem::path> unused;
    for (const auto& entry :
         std::filesystem::directory_iterator(_parameters.cacheFolder / "files", ec))
        if (!used.count(entry.path().filename().string())) unused.push_back(entry.path());
    for (const auto& path : unused) std::filesystem::remove_all(path, ec);
    if (ec) co_return Failure("cannot clear the cache: " + ec.message());
    co_return PackageResult{true, {}, {}};
}

void AssetPackage::Activate(PackageManifest manifest) {
    _active = std::move(manifest);
    if (_parameters.playMode != PlayMode::Host) return;
    // If this write fails, the next start uses the older content and finds
    // these files in the cache again.
    if (!WriteFileAtomically(InstalledManifestPath(), _active.ToJson()))
        Log::Warning("Cannot record the installed content " + _active.version);
}

// The whole entry must match, not just the path: a file that changed since the game shipped has to
// come from the cache.
bool AssetPackage::IsShipped(const ManifestFile& file) const {
    const ManifestFile* shipped = _builtin.Find(file.path);
    return shipped && *shipped == file;
}

// A missing file sets `ec` and counts as not cached, as does one of another size: 900 bytes on
// disk against 1000 in the manifest means a new download. The contents are not hashed here.
bool AssetPackage::IsCached(const ManifestFile& file) const {
    std::error_code ec;
    auto size = std::filesystem::file_size(CachedFile(file), ec);
    return !ec && static_cast<int64_t>(size) == file.size;
}

std::filesystem::path AssetPackage::CachedFile(const ManifestFile& file) const {
    return _parameters.cacheFolder / "files" / file.sha256;
}

// Lies beside the "files" folder, not in it, so clearing unused files leaves it alone.
std::filesystem::path AssetPackage::InstalledManifestPath() const {
    return _parameters.cacheFolder / "manifest.json";
}

std::string AssetPackage::Address(std::string_view name) const {
    return _parameters.hostAddress + "/" + std::string(name);
}

// Looks the path up in the manifest only; whether the file exists on disk is not checked here.
std::optional<std::filesystem::path> AssetPackage::FilePath(std::string_view path) const {
    const ManifestFile* file = _active.Find(path);
    if (!file) return std::nullopt;
    if (IsShipped(*file)) return _parameters.builtinFolder / file->path;
    return CachedFile(*file);
}

std::vector<std::string> AssetPackage::FilesUnder(std::string_view folder) const {
    // The slash keeps "config" from matching "config2/a.json", while "config/a.json" still
    // matches.
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> paths;
    for (const ManifestFile& file : _active.files)
        if (file.path.compare(0, prefix.size(), prefix) == 0) paths.push_back(file.path);
    return paths;
}

}  // namespace engine
