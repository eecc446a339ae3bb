/*
 * Reads a file through one descriptor in blocks until read reports the end, and hands failures
 * back as errno values.
 */
#include "FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Reads all of fd; false with errno set on failure.
bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return true;
        }
        // A read broken off by a signal (EINTR) is simply tried again.
        if (n < 0 && errno != EINTR) {
            return false;
        }
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FileFailure(errno);
    }
    struct stat info {};
    // The size only saves reallocations; the reading itself goes on to the real end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    const bool read = ReadAll(fd, bytes);
    // Kept before close, which may set errno itself.
    const int readError = errno;
    ::close(fd);
    return read ? FileResult{} : FileFailure(readError);
}

bool IsAbsent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}
