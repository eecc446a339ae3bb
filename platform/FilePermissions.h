// Small facts about paths and permissions that the settings file's save, its lock and the
// choice of its location share.
#pragma once

#include <sys/types.h>

#include <string>

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// No write bit for anyone: protected, even from root, the way rm calls a file write-protected.
bool IsWriteProtected(mode_t mode);

// A real folder (no link) of this user that nobody else may write: what another may not have
// put there can be trusted.
bool IsPrivateFolder(const std::string& folder);

// The file a path leads to after every symbolic link on its last component, which may not
// exist yet (a link to a file still to be made). Empty with errno set on a loop.
std::string FollowLinks(std::string path);
