// The folders behind SettingsLocation.h on Linux: the XDG rule, write checks by access and
// mode bits, folders made with mode 0700.
#include "SettingsLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "FilePermissions.h"

namespace {

const char* const kUserSettingsRelativePath = "poterima/poterima.ini";

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// False when the folder is missing or cannot be examined, so IsFolderWritable refuses it too. A
// link to a folder counts, since stat follows links.
bool ModeGrantsSomeoneWrite(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           !IsWriteProtected(info.st_mode);
}

// There, and not a folder: a path under it can never be made.
bool IsThereButNoFolder(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

bool IsFolderWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0 && ModeGrantsSomeoneWrite(folder);
}

// For "/usr/bin/poterima" this looks for the folder "/usr/bin/../share/poterima"; a plain file
// there does not count.
bool IsInstalledLayout(const std::string& executablePath) {
    const std::string share = FolderOf(executablePath) + "/../share/poterima";
    struct stat info {};
    return ::stat(share.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string UnusableConfigHome() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // IsAbsolute comes first because it also rejects null, which neither stat nor the returned
    // string could take.
    return IsAbsolute(configHome) && IsThereButNoFolder(configHome) ? configHome : "";
}

std::string UserSettingsPath(const char* configHome, const char* home) {
    // A folder that does not exist yet is accepted, since CreateFoldersFor can make it.
    if (IsAbsolute(configHome) && !IsThereButNoFolder(configHome)) {
        return std::string(configHome) + "/" + kUserSettingsRelativePath;
    }
    if (IsAbsolute(home)) {
        return std::string(home) + "/.config/" + kUserSettingsRelativePath;
    }
    return {};
}

std::string UserSettingsPath() {
    return UserSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

FileResult CreateFoldersFor(const std::string& filePath) {
    const std::string folder = FolderOf(filePath);
    // Starting at 1 skips the root slash, which would give an empty step. "/home/a/.config" is
    // made as "/home", "/home/a", then whole, when find returns npos.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string step = folder.substr(0, slash);
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
            return FileFailure(errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST is also what mkdir reports for a plain file, so the last step needs this check; a
    // link to a folder passes.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return FileFailure(errno);
    }
    return S_ISDIR(info.st_mode) ? FileResult{} : FileFailure(ENOTDIR);
}
