#include "FileReading.h"

#include <windows.h>

#include <cerrno>

#include "WideText.h"
#include "Win32Errors.h"

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    const std::wstring widePath = WideOf(path);
    const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileFailure(EISDIR);  // Windows would say only "access denied"
    }
    // Others may go on reading, writing or replacing the file while it is read.
    const HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastWin32FailureOn(path);
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            const FileResult failure = LastWin32Failure();
            ::CloseHandle(file);
            return failure;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, n);
    }
    ::CloseHandle(file);
    return {};
}

bool IsAbsent(const std::string& path) {
    // GetFileAttributesW does not follow a link: one that leads nowhere is still there.
    if (::GetFileAttributesW(WideOf(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
