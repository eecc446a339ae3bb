// Where the program lives and where its settings file lies beside it.
#pragma once

#include <string>

// Full path of the running executable (/proc/self/exe), empty when it cannot be read.
std::string GetExecutablePath();

// The settings file for an executable: the extension of the final path component replaced by
// ".ini", or ".ini" appended when that component has none. A dot in a folder name is not
// an extension.
std::string SettingsPathForExecutable(const std::string& executablePath);
