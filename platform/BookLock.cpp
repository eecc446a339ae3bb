#include "BookLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FilePermissions.h"

namespace {

// O_CLOEXEC: a browser started from the program must not inherit the lock. O_NOFOLLOW: a link
// put in the lock's place must not redirect it. O_NONBLOCK: a pipe there must not hang us.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the lock file, made when missing; read-only when it is another user's (an flock needs
// no write permission). -1 with errno set on failure.
int OpenLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0600);
    if (fd >= 0 || errno != EACCES) {
        return fd;
    }
    return ::open(path.c_str(), O_RDONLY | kOpenFlags);
}

void WriteContact(int fd, const std::string& contact) {
    const std::string line = contact + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
    }
}

}  // namespace

BookLockResult CBookLock::Acquire(const std::string& contact) {
    if (IsHeld()) {
        return BookLockResult::Held;
    }
    // A holder that ends removes the file while it still holds it: the file locked here must
    // be the one the name still leads to, else the lock is taken again on the new one.
    constexpr int kTries = 10;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = OpenLockFile(m_Path);
        if (fd < 0) {
            m_Error = errno;
            return BookLockResult::NotPossible;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            m_Error = S_ISDIR(opened.st_mode) ? EISDIR : EINVAL;
            ::close(fd);
            return BookLockResult::NotPossible;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            m_Error = errno;
            ::close(fd);
            return m_Error == EWOULDBLOCK ? BookLockResult::HeldElsewhere
                                          : BookLockResult::NotPossible;
        }
        struct stat named {};
        if (::stat(m_Path.c_str(), &named) != 0 || !SameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        WriteContact(fd, contact);
        m_Fd = fd;
        m_Error = 0;
        return BookLockResult::Held;
    }
    m_Error = EAGAIN;
    return BookLockResult::NotPossible;
}

void CBookLock::Release() {
    if (m_Fd < 0) {
        return;
    }
    ::unlink(m_Path.c_str());  // still locked: nobody takes the old file for the book's lock
    ::close(m_Fd);
    m_Fd = -1;
}

std::string CBookLock::HolderContact() const {
    const int fd = ::open(m_Path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        return {};
    }
    char buffer[4096];
    struct stat info {};
    const ssize_t length =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::read(fd, buffer, sizeof buffer) : -1;
    ::close(fd);
    if (length <= 0) {
        return {};
    }
    const std::string text(buffer, static_cast<std::size_t>(length));
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);  // cut off: unusable
}
