/*
 * Answers questions about paths and permission bits from lstat and the path text alone, without
 * opening the file.
 */
#include "FilePermissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FollowLinks(std::string path) {
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        // Some file systems report size 0 for a link, so 255 stands in then; the extra byte leaves
        // room beyond the reported length.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;  // gone since: the open that follows says why
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the folder of the link, not the working directory: /a/b
        // pointing to "c" leads to "/a/c".
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}
