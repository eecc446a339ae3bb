/*
 * Works on the path text and the mode bits alone, so neither function touches the file system.
 */
#include "FilePermissions.h"

#include <sys/stat.h>

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsWriteProtected(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
