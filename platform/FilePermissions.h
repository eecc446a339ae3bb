// Small facts about paths and permissions that the settings file's save and the choice of its
// location share.
#pragma once

#include <sys/types.h>

#include <string>

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// No write bit for anyone: protected, even from root, the way rm calls a file write-protected.
bool IsWriteProtected(mode_t mode);
