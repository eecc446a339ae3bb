#include "ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "ReplaceFile.h"
#include "SettingsLocation.h"

namespace {

std::string& BoundPath() {
    static std::string path;
    return path;
}

std::string& BoundSeedPath() {
    static std::string path;
    return path;
}

struct Claim {
    std::unique_ptr<CBookLock> lock;
    std::string contact;
};

Claim& BoundClaim() {
    static Claim claim;
    return claim;
}

// Whether this process may write the bound file now: unclaimed, or its lock held (taken here
// when it could not be at the claim). The reason when it may not.
FileResult MayWriteBoundFile() {
    Claim& claim = BoundClaim();
    if (!claim.lock) {
        return {};
    }
    switch (claim.lock->Acquire(claim.contact)) {
        case BookLockResult::Held:
            return {};
        case BookLockResult::HeldElsewhere:
            return FileFailure(EBUSY);
        case BookLockResult::NotPossible:
            break;
    }
    return FileFailure(claim.lock->Error());
}

bool IsAbsent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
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

}  // namespace

void SetProfileFilePath(const std::string& path, const std::string& seedPath) {
    BoundClaim() = Claim{};
    BoundPath() = path;
    BoundSeedPath() = seedPath;
}

const std::string& GetProfileFilePath() {
    return BoundPath();
}

BookLockResult ClaimProfileFile(const std::string& contact) {
    Claim& claim = BoundClaim();
    claim.lock = std::make_unique<CBookLock>(BoundPath());
    claim.contact = contact;
    return claim.lock->Acquire(contact);
}

const CBookLock* ProfileFileLock() {
    return BoundClaim().lock.get();
}

FileResult ReadProfileFile(const std::string& path, CProfileDocument& document) {
    document = CProfileDocument();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileResult{} : FileFailure(errno);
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
        return FileFailure(readError);
    }
    std::optional<CProfileDocument> decoded = CProfileDocument::FromBytes(std::move(bytes));
    if (!decoded) {
        return FileFailure(EILSEQ);  // in no encoding the program reads: never to be written over
    }
    document = std::move(*decoded);
    return {};
}

bool IsReadingSeed() {
    return !BoundSeedPath().empty() && IsAbsent(BoundPath());
}

const std::string& BoundReadPath() {
    return IsReadingSeed() ? BoundSeedPath() : BoundPath();
}

FileResult ReadBoundProfileFile(CProfileDocument& document) {
    return ReadProfileFile(BoundReadPath(), document);
}

FileResult WriteProfileFile(const std::string& path, const CProfileDocument& document) {
    // The user's configuration folder is made on the first save, so that a folder that cannot
    // be made is reported for what stopped it (not as a missing folder).
    if (path == BoundPath() && !BoundSeedPath().empty()) {
        if (const FileResult made = CreateFoldersFor(path); !made.ok) {
            return made;
        }
    }
    if (path == BoundPath()) {
        if (const FileResult allowed = MayWriteBoundFile(); !allowed.ok) {
            return allowed;
        }
    }
    return ReplaceFile(path, document.ToBytes());
}
