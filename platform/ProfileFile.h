// The one settings file the whole process reads and writes. The application binds it once at
// start-up (next to the executable); tests bind it to a file of their own.
#pragma once

#include <string>

void SetProfileFilePath(const std::string& path);
const std::string& GetProfileFilePath();
