// A Win32 error code as the errno of the POSIX build, so that FileResult reads the same on both.
#pragma once

#include "FileResult.h"

int ErrnoOfWin32Error(unsigned long error);
// The failure of the last Win32 call (GetLastError).
FileResult LastWin32Failure();
