// A Win32 error code as the errno of the POSIX build, so that FileResult reads the same on both.
#pragma once

#include <string>

#include "FileResult.h"

int ErrnoOfWin32Error(unsigned long error);
// The failure of the last Win32 call (GetLastError).
FileResult LastWin32Failure();
// The same for a call on `path`: where Windows says only "path not found" because a folder on
// the way is a plain file, the reason is ENOTDIR, as on Linux.
FileResult LastWin32FailureOn(const std::string& path);
