#include "engine/core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::optional<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder,
                                                  Outcome& outcome) {
    const auto path = folder / "tarnel.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome = Outcome::NoLockFile;
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only a lock held by someone else means busy; a folder whose file
        // system cannot lock at all is no reason to keep the player out.
        outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NoLockFile;
        ::close(fd);
        return std::nullopt;
    }
    outcome = Outcome::Acquired;
    return InstanceLock(fd);
}

InstanceLock::~InstanceLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
