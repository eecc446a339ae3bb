#include "ProfileFile.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "FileReading.h"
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
    std::string bytes;
    if (const FileResult read = ReadWholeFile(path, bytes); !read.ok) {
        return read.errorCode == ENOENT ? FileResult{} : read;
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
