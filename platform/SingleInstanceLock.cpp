#include "SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

SingleInstanceLock::SingleInstanceLock(std::string name) : m_Name(std::move(name)) {}

SingleInstanceLock::~SingleInstanceLock() {
    Release();
}

std::string SingleInstanceLock::RuntimeFilePath(const std::string& suffix) const {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && runtimeDir[0] == '/') {
        return std::string(runtimeDir) + "/" + m_Name + suffix;
    }
    const char* tmpDir = std::getenv("TMPDIR");
    const std::string folder = (tmpDir != nullptr && tmpDir[0] == '/') ? tmpDir : "/tmp";
    // The temp folder is shared between users: the user id keeps the files per user.
    return folder + "/" + m_Name + "-" + std::to_string(::getuid()) + suffix;
}

std::string SingleInstanceLock::LockFilePath() const {
    return RuntimeFilePath(".lock");
}

std::string SingleInstanceLock::SocketPath() const {
    return RuntimeFilePath(".socket");
}

bool SingleInstanceLock::Acquire() {
    if (IsHeld()) {
        return true;
    }
    // O_CLOEXEC: a browser started from the program must not inherit the lock.
    // O_NOFOLLOW: in a shared temp folder another user's symlink must not redirect us.
    const int fd = ::open(LockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !heldElsewhere;
    }
    m_Fd = fd;
    return true;
}

void SingleInstanceLock::Release() {
    if (m_Fd >= 0) {
        ::close(m_Fd);  // closing the last descriptor drops the flock
        m_Fd = -1;
    }
}
