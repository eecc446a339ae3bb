// Every file the program writes (the book, a CSV table, a chart picture) is replaced in one
// step, so that a crash or a full disk leaves either the old file or the new one: the bytes go
// to "<file>.tmp" in the same folder, each write checked, are flushed to disk, and the
// temporary file is renamed over the old one. On failure the old file is untouched and the
// temporary file removed.
// - A symbolic link is written through: the file it leads to is replaced, the link stays.
// - A file without any write permission bit is protected, also from root (EACCES), and so is
//   a file the process may not write.
// - The new file keeps the old one's permissions.
#pragma once

#include <string>

#include "FileResult.h"

FileResult ReplaceFile(const std::string& path, const std::string& bytes);
