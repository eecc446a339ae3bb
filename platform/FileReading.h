// Reading a whole file and asking whether a path is there, for the settings file's reads.
#pragma once

#include <string>

#include "FileResult.h"

// The bytes of the file; a failure says why (ENOENT when it does not exist).
FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// Nothing at all at the path (not even a link that leads nowhere).
bool IsAbsent(const std::string& path);
