/*
 * Turns package manifests into JSON and back, and lays a package out for serving. Both ways of
 * making a manifest, Parse from text and Describe from a folder, put each path through
 * IsSafePackagePath and finish by sorting on the path, the order that Find's binary search depends
 * on. PublishPackage runs the chain in the other direction: Describe hashes the content, the files
 * are copied below their version folder, then ToJson's text and the version file are written.
 */
#include "engine/services/package/PackageManifest.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/services/package/Sha256.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

constexpr size_t kMaxPathLength = 255;
constexpr size_t kMaxVersionLength = 32;

bool IsSafePathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Keeps empty parts, which the callers need to refuse stray separators: "a//b" gives "a", "" and
// "b", and "a/" gives "a" and "". The parts are views into `text` and live no longer than its
// characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<ManifestFile> ReadEntry(const Json& entry, std::string& error) {
    // The types are settled before the get calls below, because nlohmann's get throws on a
    // mismatch. is_number_integer also refuses 12.0, which parses as a float.
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() ||
        !entry.contains("size") || !entry["size"].is_number_integer() ||
        !entry.contains("sha256") || !entry["sha256"].is_string()) {
        error = "a file entry lacks its path, size or sha256";
        return std::nullopt;
    }
    ManifestFile file{entry["path"].get<std::string>(), entry["size"].get<int64_t>(),
                      entry["sha256"].get<std::string>()};
    if (!IsSafePackagePath(file.path)) {
        error = "unsafe file path \"" + file.path + "\"";
        return std::nullopt;
    }
    if (file.size < 0) {
        error = "negative size for " + file.path;
        return std::nullopt;
    }
    // A SHA-256 is 32 bytes, so 64 hex digits. Upper case is refused because digests are compared
    // as text, and FinishHex writes lower case.
    if (file.sha256.size() != 64 || !IsLowerHex(file.sha256)) {
        error = "malformed sha256 for " + file.path;
        return std::nullopt;
    }
    return file;
}
}  // namespace

bool IsSafePackagePath(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathLength) return false;
    for (std::string_view part : Split(path, '/')) {
        // Refusing empty parts also keeps out absolute paths, since "/a" splits into "" and "a".
        if (part.empty() || part == "." || part == "..") return false;
        if (!std::all_of(part.begin(), part.end(), IsSafePathChar)) return false;
    }
    return true;
}

bool IsValidPackageVersion(std::string_view version) {
    if (version.empty() || version.size() > kMaxVersionLength) return false;
    for (std::string_view part : Split(version, '.'))
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    return true;
}

// Compares the parts as strings of digits, so a long part cannot overflow a number type. With
// leading zeros gone, the longer string is the larger number, and equal lengths compare as text:
// for "1.10" against "1.9" the second parts are "10" and "9", and the result is 1.
int ComparePackageVersions(std::string_view a, std::string_view b) {
    auto partsA = Split(a, '.'), partsB = Split(b, '.');
    for (size_t i = 0; i < std::max(partsA.size(), partsB.size()); ++i) {
        // Leading zeros carry no weight; a missing part counts as 0.
        auto number = [](const std::vector<std::string_view>& parts, size_t index) {
            std::string_view p = index < parts.size() ? parts[index] : "0";
            // For a part of zeros the search gives npos, which min cuts to the part's length,
            // leaving an empty string. "0", "00" and a missing part are thus equal, and "1"
            // against "1.0" gives 0.
            p.remove_prefix(std::min(p.find_first_not_of('0'), p.size()));
            return p;
        };
        std::string_view x = number(partsA, i), y = number(partsB, i);
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        if (int c = x.compare(y); c != 0) return c;
    }
    return 0;
}

const ManifestFile* PackageManifest::Find(std::string_view path) const {
    auto it =
        std::lower_bound(files.begin(), files.end(), path,
                         [](const ManifestFile& f, std::string_view p) { return f.path < p; });
    // lower_bound stops at the first path not below the wanted one, which may be a different path
    // or the end. The pointer leads into `files` and is void once that vector reallocates.
    return it != files.end() && it->path == path ? &*it : nullptr;
}

std::string PackageManifest::ToJson() const {
    Json root{{"package", package}, {"version", version}, {"files", Json::array()}};
    for (const ManifestFile& file : files)
        root["files"].push_back(
            {{"path", file.path}, {"size", file.size}, {"sha256", file.sha256}});
    return root.dump(1);
}

std::optional<PackageManifest> PackageManifest::Parse(std::string_view json, std::string& error) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the check below.
    Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object() || !root.contains("package") || !root["package"].is_string() ||
        !root.contains("version") || !root["version"].is_string() || !root.contains("files") ||
        !root["files"].is_array()) {
        error = "not a package manifest";
        return std::nullopt;
    }
    PackageManifest manifest{
        root["package"].get<std::string>(), root["version"].get<std::string>(), {}};
    if (!IsValidPackageVersion(manifest.version)) {
        error = "malformed package version \"" + manifest.version + "\"";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (const Json& entry : root["files"]) {
        auto file = ReadEntry(entry, error);
        if (!file) return std::nullopt;
        // Two entries for one path could declare different hashes, and Find would return just one
        // of them.
        if (!seen.insert(file->path).second) {
            error = "the file " + file->path + " is listed twice";
            return std::nullopt;
        }
        manifest.files.push_back(std::move(*file));
    }
    std::sort(manifest.files.begin(), manifest.files.end(),
              [](const ManifestFile& a, const ManifestFile& b) { return a.path < b.path; });
    return manifest;
}

std::optional<PackageManifest> PackageManifest::Describe(const std::filesystem::path& folder,
                                                         std::string package, std::string version,
                                                         std::string& error) {
    PackageManifest manifest{std::move(package), std::move(version), {}};
    std::error_code ec;
    // A failed open or increment sets `ec` and ends the loop, so the listing error is told apart
    // from a normal end after it.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string path = it->path().lexically_relative(folder).generic_string();
        auto sha = Sha256::OfFile(it->path());
        // One file with a refused name or unreadable content fails the whole description, rather
        // than being left out of the manifest.
        if (!IsSafePackagePath(path) || !sha) {
            error = "cannot describe " + path;
            return std::nullopt;
        }
        manifest.files.push_back(
            {path, static_cast<int64_t>(std::filesystem::file_size(it->path())), *sha});
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::sort(manifest.files.begin(), manifest.files.end(),
              [](const ManifestFile& a, const ManifestFile& b) { return a.path < b.path; });
    return manifest;
}

std::string VersionFileName(std::string_view package) {
    return std::string(package) + ".version";
}

std::string ManifestFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".manifest.json";
}

std::string PackageFileAddress(std::string_view version, std::string_view path) {
    return std::string(version) + "/" + std::string(path);
}

bool PublishPackage(const std::filesystem::path& content, const std::filesystem::path& out,
                    const std::string& package, const std::string& version, std::string& error) {
    auto manifest = PackageManifest::Describe(content, package, version, error);
    if (!manifest) return false;
    std::error_code ec;
    for (const ManifestFile& file : manifest->files) {
        auto target = out / PackageFileAddress(version, file.path);
        // An error here is overwritten by copy_file's own result, which fails too when the folder
        // is missing.
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::copy_file(content / file.path, target,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + file.path + ": " + ec.message();
            return false;
        }
    }
    // The order matters: the files are in place before the manifest that lists them, and the
    // version file, which names the version to fetch, comes last. If the manifest cannot be
    // written, || stops there and the version file stays as it was.
    if (!WriteFileAtomically(out / ManifestFileName(package, version), manifest->ToJson()) ||
        !WriteFileAtomically(out / VersionFileName(package), version)) {
        error = "cannot write into " + out.string();
        return false;
    }
    return true;
}

}  // namespace engine
