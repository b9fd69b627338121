#pragma once
// What a content package holds: its version and, for every file, the path
// below the package root, the size and the SHA-256. A manifest read from
// anywhere is checked whole before anything trusts it: every path must stay
// inside the package, and versions must be plain dotted numbers, because
// both end up in file names and addresses.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ManifestFile {
    std::string path;  // '/'-separated, relative
    int64_t size = 0;
    std::string sha256;  // lower-case hex
    bool operator==(const ManifestFile&) const = default;
};

struct PackageManifest {
    std::string package;
    std::string version;
    std::vector<ManifestFile> files;  // sorted by path

    const ManifestFile* Find(std::string_view path) const;
    std::string ToJson() const;
    // Nullopt, with the reason in `error`, for anything malformed or unsafe.
    static std::optional<PackageManifest> Parse(std::string_view json, std::string& error);
    // Describes every regular file below `folder`.
    static std::optional<PackageManifest> Describe(const std::filesystem::path& folder,
                                                   std::string package, std::string version,
                                                   std::string& error);
};

// Relative, '/'-separated, made of letters, digits, '_', '-' and '.', with no
// empty, "." or ".." part.
bool IsSafePackagePath(std::string_view path);
// Dotted whole numbers: "1", "1.0.12".
bool IsValidPackageVersion(std::string_view version);
// <0, 0 or >0 as `a` is older than, the same as or newer than `b`; both valid.
int ComparePackageVersions(std::string_view a, std::string_view b);

// Server layout of a published package, below the host address.
std::string VersionFileName(std::string_view package);
std::string ManifestFileName(std::string_view package, std::string_view version);
std::string PackageFileAddress(std::string_view version, std::string_view path);

// Lays `content` out as a content server serves it into `out`: the version
// file, the manifest and every file under its version folder.
bool PublishPackage(const std::filesystem::path& content, const std::filesystem::path& out,
                    const std::string& package, const std::string& version, std::string& error);

}  // namespace engine
