#pragma once
// One content package. Offline, it is the package shipped with the game: its
// manifest and the content folder. In host mode a content server may hold a
// newer version: its files go into a cache folder, named by their SHA-256,
// and the manifest they complete becomes the content in use only once every
// file it needs is in place. Until then, after an interrupted update as
// well, the previous content stays in use, and the next start resumes.
// A server's version older than the content in use is refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/services/package/PackageManifest.h"
#include "engine/services/package/ResourceDownloader.h"

namespace engine {

enum class PlayMode { EditorSimulate = 0, Offline = 1, Host = 2, Web = 3 };
const char* PlayModeName(PlayMode mode);

struct PackageResult {
    bool ok = false;
    std::string error;
    std::string version;  // the version request's answer
};

struct PackageParameters {
    PlayMode playMode = PlayMode::Offline;
    std::filesystem::path builtinFolder;
    std::filesystem::path builtinManifest;
    // Host mode only.
    std::filesystem::path cacheFolder;
    std::string hostAddress;  // file names are joined to it with '/'
};

class AssetPackage {
  public:
    // The ceilings of the two small answers.
    static constexpr size_t kMaxVersionBytes = 64;
    static constexpr size_t kMaxManifestBytes = 8 << 20;

    explicit AssetPackage(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsInitialized() const { return _initialized; }

    Task<PackageResult> InitializeAsync(PackageParameters parameters);
    Task<PackageResult> RequestPackageVersionAsync(long timeoutSeconds);
    Task<PackageResult> UpdatePackageManifestAsync(std::string version, long timeoutSeconds);
    // A downloader for every file of the updated manifest that is neither
    // shipped nor cached. With nothing to download, that manifest is now the
    // content in use; otherwise it becomes so when the download succeeds.
    std::unique_ptr<ResourceDownloader> CreateResourceDownloader(int concurrent, int retries);
    // Removes cached files that the content in use does not name.
    Task<PackageResult> ClearUnusedCacheFilesAsync();

    // The version of the content in use.
    const std::string& PackageVersion() const { return _active.version; }
    // Where a file of the content in use lies; nullopt when it has no such file.
    std::optional<std::filesystem::path> FilePath(std::string_view path) const;
    // The content's file paths below `folder` ("config"), in order.
    std::vector<std::string> FilesUnder(std::string_view folder) const;

  private:
    std::optional<PackageManifest> ReadManifest(const std::filesystem::path& path,
                                                std::string& error) const;
    std::optional<PackageManifest> ReadInstalledManifest() const;
    bool IsShipped(const ManifestFile& file) const;
    bool IsCached(const ManifestFile& file) const;
    std::filesystem::path CachedFile(const ManifestFile& file) const;
    std::filesystem::path InstalledManifestPath() const;
    std::string Address(std::string_view name) const;
    std::optional<std::string> Refusal(const std::string& version) const;
    void Activate(PackageManifest manifest);

    std::string _name;
    bool _initialized = false;
    PackageParameters _parameters;
    PackageManifest _builtin;
    PackageManifest _active;
    std::optional<PackageManifest> _updated;
};

}  // namespace engine
