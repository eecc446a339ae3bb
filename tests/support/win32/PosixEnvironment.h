// setenv and unsetenv, which the tests use to set up a process and which Windows' C runtime
// lacks: the CRT's _putenv_s, which also changes the process environment that Win32 and Qt
// read. Included into every test source of a Windows build (tests/CMakeLists.txt).
#pragma once

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (overwrite == 0 && std::getenv(name) != nullptr) {
        return 0;
    }
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "") == 0 ? 0 : -1;  // an empty value removes the variable
}
