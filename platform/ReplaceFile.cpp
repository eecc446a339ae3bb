#include "ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FilePermissions.h"

namespace {

// Writes all of bytes; false with errno set on failure.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n == 0) {
            errno = ENOSPC;  // nothing taken and no reason given: the device is full
            return false;
        }
        if (n < 0 && errno != EINTR) {
            return false;
        }
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        }
    }
    return true;
}

// Whether the file may be replaced: it must be writable by the process and not write-protected.
int ProtectionError(const struct stat& info, const std::string& path) {
    if (IsWriteProtected(info.st_mode)) {
        return EACCES;
    }
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The file a path leads to after every symbolic link on its last component, which may not
// exist yet (a link to a file still to be made). Empty with errno set on a loop.
std::string FollowLinks(std::string path) {
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;  // gone since: the open that follows says why
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}

// The rename itself reaches the disk only when the folder is flushed too.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileResult ReplaceFile(const std::string& linkOrPath, const std::string& bytes) {
    const std::string path = FollowLinks(linkOrPath);
    if (path.empty()) {
        return FileFailure(errno);
    }
    const std::string temporary = path + ".tmp";
    // The new file keeps the old one's permissions.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISDIR(old.st_mode)) {
        if (const int protection = ProtectionError(old, path); protection != 0) {
            return FileFailure(protection);
        }
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return FileFailure(errno);
    }
    if (replacing) {
        ::fchmod(fd, mode);  // O_CREAT applies the umask, and a stale .tmp keeps its own mode
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return FileFailure(error);
    }
    SyncFolder(path);
    return {};
}
