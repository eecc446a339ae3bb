/*
 * Turns Win32 error codes into errno values through one table and wraps them as FileResult
 * failures; the path variant first looks at the parent folders on disk, to tell a missing folder
 * from a plain file in its place.
 */
#include "Win32Errors.h"

#include <windows.h>

#include <cerrno>

#include "WideText.h"

int ErrnoOfWin32Error(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        // A file held open or locked elsewhere becomes EACCES too, so callers cannot tell it from
        // missing rights.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        default:
            return EIO;
    }
}

FileResult LastWin32Failure() {
    return FileFailure(ErrnoOfWin32Error(::GetLastError()));
}

namespace {

// Whether a folder on the way to `path` is there as a plain file.
bool HasPlainFileOnTheWay(const std::string& path) {
    // From the nearest parent upwards: "C:/a/b/c" tries "C:/a/b", "C:/a", then "C:". Stopping at
    // slash 0 keeps slash - 1 from wrapping to npos, which would restart the search from the end.
    for (std::size_t slash = path.find_last_of("/\\"); slash != std::string::npos && slash > 0;
         slash = path.find_last_of("/\\", slash - 1)) {
        const DWORD attributes = ::GetFileAttributesW(WideOf(path.substr(0, slash)).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // The nearest parent that exists decides, as whatever lies above it must be a folder.
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        }
    }
    return false;
}

}  // namespace

FileResult LastWin32FailureOn(const std::string& path) {
    // Read before the attribute queries below, which can overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    if ((error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) && HasPlainFileOnTheWay(path)) {
        return FileFailure(ENOTDIR);
    }
    return FileFailure(ErrnoOfWin32Error(error));
}
