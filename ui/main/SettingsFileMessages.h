// What the main window tells the user when the settings file cannot be read or written: the
// file's path once, and the reason in Japanese (FileFailureReason.h).
#pragma once

#include <QString>
#include <string>

#include "WarrantBook.h"

QString LoadFailureText(const std::string& path, const FileResult& result);
// The file beside the executable, read while the user's own `path` does not exist yet.
QString SeedLoadFailureText(const std::string& seedPath, const std::string& path,
                            const FileResult& result);
// One line, for standard error when there is nobody to show a box.
QString SaveFailureLine(const std::string& path, const FileResult& result);
// `consequence`: the string resource of the message's last paragraph (what happens now).
QString SaveFailureText(const std::string& path, const FileResult& result, int consequence);
