#include "ProfileFile.h"

#include <cerrno>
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
    return ReplaceFile(path, document.ToBytes());
}
