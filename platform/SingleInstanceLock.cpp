#include "SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "FilePermissions.h"

namespace {

std::string AbsoluteEnvironmentPath(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative path counts as unset, since it would depend on the working directory and two
    // starts could then lock different files.
    return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::vector<std::pair<std::string, bool>> SingleInstanceLock::CandidateFolders() const {
    std::vector<std::pair<std::string, bool>> folders;
    if (const std::string runtime = AbsoluteEnvironmentPath("XDG_RUNTIME_DIR"); !runtime.empty()) {
        folders.emplace_back(runtime, false);
    }
    std::string tmp = AbsoluteEnvironmentPath("TMPDIR");
    folders.emplace_back((tmp.empty() ? "/tmp" : tmp) + "/poterima-" + std::to_string(::geteuid()),
                         true);
    if (const std::string home = AbsoluteEnvironmentPath("HOME"); !home.empty()) {
        folders.emplace_back(home + "/.cache/poterima", true);
    }
    return folders;
}

SingleInstanceLock::Trust SingleInstanceLock::CheckFolder(const std::string& folder,
                                                          bool create) const {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        if (errno != ENOENT || !create) {
            return Trust::Unusable;
        }
        ::mkdir(FolderOf(folder).c_str(), 0700);  // a home without .cache yet
        if (::mkdir(folder.c_str(), 0700) != 0 || ::lstat(folder.c_str(), &info) != 0) {
            return Trust::Unusable;
        }
    }
    if (!IsPrivateFolder(folder)) {
        // A folder of the user's environment that is not theirs (after su) is simply not used;
        // a private one that someone else holds is worth a word.
        return create ? Trust::Distrusted : Trust::Unusable;
    }
    const std::string socket = folder + "/" + m_Name + ".socket";
    if (socket.size() >= sizeof(sockaddr_un{}.sun_path) ||
        ::access(folder.c_str(), W_OK | X_OK) != 0) {
        return Trust::Unusable;
    }
    return Trust::Trusted;
}

LockResult SingleInstanceLock::LockIn(const std::string& folder) {
    // O_CLOEXEC: a browser started from the program must not inherit the lock.
    // O_NOFOLLOW: a link put in the lock's place must not redirect it.
    const std::string path = folder + "/" + m_Name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return LockResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return heldElsewhere ? LockResult::HeldElsewhere : LockResult::Unavailable;
    }
    m_Fd = fd;
    return LockResult::Held;
}

std::string SingleInstanceLock::SocketPath() const {
    return m_Folder.empty() ? std::string() : m_Folder + "/" + m_Name + ".socket";
}

void SingleInstanceLock::Release() {
    if (m_Fd >= 0) {
        ::close(m_Fd);  // closing the last descriptor drops the flock
        m_Fd = -1;
    }
}
