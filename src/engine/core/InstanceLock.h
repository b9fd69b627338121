#pragma once
// One running copy per data folder: an exclusive flock on tarnel.lock inside
// it, held for the life of this object. The kernel drops the lock when the
// process ends, however it ends, so a crash never leaves the folder locked.
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

class InstanceLock {
  public:
    enum class Outcome { Acquired, HeldElsewhere, NoLockFile };
    // `outcome` says why no lock came back: another process holds the folder,
    // or the folder cannot be locked (read-only, or a file system without locks).
    static std::optional<InstanceLock> Acquire(const std::filesystem::path& folder,
                                               Outcome& outcome);

    InstanceLock(InstanceLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    InstanceLock& operator=(InstanceLock&& other) noexcept {
        std::swap(_fd, other._fd);
        return *this;
    }
    InstanceLock(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace engine
