#include "ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "FilePermissions.h"

namespace {

std::string& BoundPath() {
    static std::string path;
    return path;
}

std::string& BoundSeedPath() {
    static std::string path;
    return path;
}

bool IsAbsent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

FileResult Failure(int error) {
    return {false, error, std::generic_category().message(error)};
}

// Reads all of fd; false with errno set on failure.
bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return true;
        }
        if (n < 0 && errno != EINTR) {
            return false;
        }
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

// Writes all of bytes; false with errno set on failure.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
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

void SetProfileFilePath(const std::string& path, const std::string& seedPath) {
    BoundPath() = path;
    BoundSeedPath() = seedPath;
}

const std::string& GetProfileFilePath() {
    return BoundPath();
}

FileResult ReadProfileFile(const std::string& path, CProfileDocument& document) {
    document = CProfileDocument();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileResult{} : Failure(errno);
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    const bool read = ReadAll(fd, bytes);
    const int readError = errno;
    ::close(fd);
    if (!read) {
        return Failure(readError);
    }
    std::optional<CProfileDocument> decoded = CProfileDocument::FromBytes(std::move(bytes));
    if (!decoded) {
        return Failure(EILSEQ);  // in no encoding the program reads: never to be written over
    }
    document = std::move(*decoded);
    return {};
}

FileResult ReadBoundProfileFile(CProfileDocument& document) {
    const std::string& seed = BoundSeedPath();
    if (seed.empty() || !IsAbsent(BoundPath())) {
        return ReadProfileFile(BoundPath(), document);
    }
    if (!ReadProfileFile(seed, document).ok) {
        document = CProfileDocument();
    }
    return {};
}

FileResult WriteProfileFile(const std::string& linkOrPath, const CProfileDocument& document) {
    const std::string path = FollowLinks(linkOrPath);
    if (path.empty()) {
        return Failure(errno);
    }
    const std::string temporary = path + ".tmp";
    // The new file keeps the old one's permissions.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISDIR(old.st_mode)) {
        if (const int protection = ProtectionError(old, path); protection != 0) {
            return Failure(protection);
        }
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return Failure(errno);
    }
    if (replacing) {
        ::fchmod(fd, mode);  // O_CREAT applies the umask, and a stale .tmp keeps its own mode
    }
    bool ok = WriteAll(fd, document.ToBytes()) && ::fsync(fd) == 0;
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
        return Failure(error);
    }
    SyncFolder(path);
    return {};
}
