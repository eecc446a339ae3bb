// Every file the program writes (the book, a CSV table, a chart picture) is replaced in one
// step, so that a crash or a full disk leaves either the old file or the new one: the bytes go
// to a temporary file of this save's own in the same folder, each write checked, are flushed to
// disk, and the temporary file is renamed over the old one. On failure the old file is
// untouched and the temporary file removed.
// - The temporary is "<file>.poterima-XXXXXXXX.tmp" (eight random letters and digits), created
//   exclusively: it never overwrites a file of that name, and two writers never share one.
//   While it is written it holds an flock.
// - A temporary left by a crash is removed by the next save of the same file, only when it is
//   surely the program's own and abandoned: its name has that exact form, it is a plain file
//   of this user with no other link, it has not been modified for ten minutes, and no process
//   holds its flock. A file of the user's that merely looks alike is left alone.
// - A symbolic link is written through: the file it leads to is replaced, the link stays.
// - A file without any write permission bit is protected, also from root (EACCES), and so is
//   a file the process may not write.
// - The new file keeps the old one's permissions.
#pragma once

#include <string>

#include "FileResult.h"

FileResult ReplaceFile(const std::string& path, const std::string& bytes);
