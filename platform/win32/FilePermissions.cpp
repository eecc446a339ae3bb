#include "FilePermissions.h"

#include <sys/stat.h>

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    // "C:/x" lies in "C:/": "C:" alone would be the drive's current folder.
    const bool driveRoot = slash == 2 && path[1] == ':';
    return slash == 0 || driveRoot ? path.substr(0, slash + 1) : path.substr(0, slash);
}

bool IsWriteProtected(mode_t mode) {
    return (mode & _S_IWRITE) == 0;  // the read-only attribute
}
