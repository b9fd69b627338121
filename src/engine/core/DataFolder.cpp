#include "engine/core/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tarnel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tarnel";
    return std::filesystem::current_path() / "tarnel-data";
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// An installed program finds its content in ../share/tarnel beside bin/; one
// run from a build tree finds the checked-in content/ folder a few levels up.
std::filesystem::path ContentBesideProgram() {
    constexpr int kLevelsUp = 3;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (int level = 0; !ec && level <= kLevelsUp && !dir.empty(); ++level) {
        for (const auto& candidate : {dir / "share" / "tarnel", dir / "content"})
            if (std::filesystem::exists(candidate / "sprites.json", ec)) return candidate;
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return std::filesystem::current_path(ec) / "content";
}

std::filesystem::path& Content() {
    static std::filesystem::path folder = ContentBesideProgram();
    return folder;
}

}  // namespace

const std::filesystem::path& DataFolder::Path() {
    if (Folder().empty()) Set(DefaultFolder());
    return Folder();
}

void DataFolder::Set(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Folder() = folder;
}

std::string DataFolder::Unusable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder))
        return folder.string() + " is not a folder" + (ec ? " (" + ec.message() + ")" : "");
    // Permissions say little for root or a read-only volume; a real write says it all.
    const std::filesystem::path probe = folder / ".tarnel-write-test";
    const bool writable = WriteFileDurably(probe, "ok");
    ::unlink(probe.c_str());
    return writable ? "" : "cannot write in " + folder.string();
}

const std::filesystem::path& DataFolder::ContentPath() {
    return Content();
}
void DataFolder::SetContent(const std::filesystem::path& folder) {
    Content() = folder;
}

// Installed, the manifest lies in the content folder; in a build tree, in the
// build folder that holds the program (or the test program's folder above).
std::filesystem::path DataFolder::ContentManifestPath() {
    constexpr const char* kName = "DefaultPackage.manifest.json";
    constexpr int kLevelsUp = 2;
    std::error_code ec;
    const std::filesystem::path installed = ContentPath() / kName;
    if (std::filesystem::exists(installed, ec)) return installed;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (int level = 0; !ec && level <= kLevelsUp && !dir.empty(); ++level) {
        if (std::filesystem::exists(dir / kName, ec)) return dir / kName;
        dir = dir.parent_path();
    }
    return installed;
}

bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    // A fresh file only: whatever lies at the name (a stale copy, a planted
    // link) is removed, and the open refuses to follow or reuse anything.
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // A file left over from an earlier write keeps its old permissions otherwise.
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    if (!WriteFileDurably(tmp, bytes, mode) || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Sized by the file, one byte more to meet its end in the same read; a
    // file that grows meanwhile is read to its end all the same.
    struct stat info {};
    const size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? info.st_size : 0;
    std::string text(expected + 1, '\0');
    size_t used = 0;
    bool ok = true;
    for (;;) {
        if (used == text.size()) text.resize(text.size() * 2);
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) return false;
    text.resize(used);
    out = std::move(text);
    return true;
}

}  // namespace engine
