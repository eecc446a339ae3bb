#include "ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <string_view>

#include "FilePermissions.h"
#include "TemporaryName.h"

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

// The rename itself reaches the disk only when the folder is flushed too.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A crash's temporary is older than any save still at work (a save takes milliseconds).
constexpr std::time_t kAbandonedAfterSeconds = 10 * 60;

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system's random numbers, one per letter of a temporary's name.
void RandomBytes(unsigned char (&random)[kTemporaryRandomLetters]) {
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // No entropy yet (early boot): the clock, the process and a count still differ per try.
        static std::atomic<unsigned> count{0};
        std::uint64_t mix = static_cast<std::uint64_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count()) ^
                            (static_cast<std::uint64_t>(::getpid()) << 40) ^
                            (count++ * 0x9E3779B97F4A7C15u);
        for (unsigned char& byte : random) {
            mix ^= mix >> 29;
            mix *= 0xBF58476D1CE4E5B9u;
            byte = static_cast<unsigned char>(mix >> 56);
        }
    }
}

// Whether the entry is a crash's temporary of ours: a plain file of this user with one link,
// untouched for long, that no living save holds (its flock is free). The open file is checked,
// so that what is removed is what was examined.
bool IsAbandonedTemporary(const std::string& path) {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid() ||
        seen.st_nlink != 1 || seen.st_mtime > std::time(nullptr) - kAbandonedAfterSeconds) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat opened {};
    const bool same =
        ::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino;
    const bool free = same && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Removes what crashed saves of this file left beside it.
void RemoveAbandonedTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;  // the save itself will say why it cannot write there
    }
    const std::string fileName = FileNameOf(path);
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryNameOf(entry->d_name, fileName)) {
            continue;
        }
        const std::string stray = folder + "/" + entry->d_name;
        if (IsAbandonedTemporary(stray)) {
            ::unlink(stray.c_str());
        }
    }
    ::closedir(entries);
}

// Creates a temporary of its own beside the file, never one that is there already, and holds
// its flock while the save writes it. -1 with errno set on failure.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temporary) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        unsigned char random[kTemporaryRandomLetters] = {};
        RandomBytes(random);
        temporary = TemporaryPathFor(path, random);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);  // another save can tell it is still at work
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

FileResult ReplaceFile(const std::string& linkOrPath, const std::string& bytes) {
    const std::string path = FollowLinks(linkOrPath);
    if (path.empty()) {
        return FileFailure(errno);
    }
    // The new file keeps the old one's permissions.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISDIR(old.st_mode)) {
        if (const int protection = ProtectionError(old, path); protection != 0) {
            return FileFailure(protection);
        }
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    RemoveAbandonedTemporaries(path);
    std::string temporary;
    const int fd = CreateTemporary(path, mode, temporary);
    if (fd < 0) {
        return FileFailure(errno);
    }
    if (replacing) {
        ::fchmod(fd, mode);  // O_CREAT applies the umask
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
