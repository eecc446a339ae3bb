// The safe replace on Windows: a temporary of this save's own beside the file (created new,
// opened without sharing while it is written), FlushFileBuffers, then MoveFileExW over the old
// file with write-through. The read-only attribute protects a file as a missing write bit does
// on Linux; the new file keeps the old one's attributes. A temporary left by a crash is removed
// by the next save when its name is exactly ours, it is old, and nobody has it open.
#define _CRT_RAND_S  // rand_s: the system's random numbers
#include <windows.h>
#undef ReplaceFile  // windows.h's name for ReplaceFileW, not ours

#include <cstdlib>
#include <string_view>

#include "FilePermissions.h"
#include "ReplaceFile.h"
#include "TemporaryName.h"
#include "WideText.h"
#include "Win32Errors.h"

namespace {

// A crash's temporary is older than any save still at work (a save takes milliseconds).
constexpr ULONGLONG kAbandonedAfter100ns = 10ULL * 60 * 10000000;
// Attributes of the old file that the new one keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system's random numbers, one per letter of a temporary's name.
void RandomBytes(unsigned char (&random)[kTemporaryRandomLetters]) {
    for (unsigned char& byte : random) {
        unsigned int value = 0;
        ::rand_s(&value);
        byte = static_cast<unsigned char>(value);
    }
}

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Removes what crashed saves of this file left beside it: a plain file, untouched for long,
// that nobody has open (a save at work holds its temporary without sharing).
void RemoveAbandonedTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string fileName = FileNameOf(path);
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(WideOf(TemporaryPattern(path)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    do {
        const std::string name = Utf8Of(found.cFileName);
        const bool plain = (found.dwFileAttributes &
                            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        if (!plain || !IsTemporaryNameOf(name, fileName) ||
            Ticks(found.ftLastWriteTime) + kAbandonedAfter100ns > Ticks(now)) {
            continue;
        }
        // Opened without sharing, or not at all while another has it: deleted on this close.
        const HANDLE stray =
            ::CreateFileW(WideOf(folder + "/" + name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (stray != INVALID_HANDLE_VALUE) {
            ::CloseHandle(stray);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// Creates a temporary of its own beside the file, never one that is there already, opened
// without sharing while the save writes it.
HANDLE CreateTemporary(const std::string& path, std::wstring& temporary) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        unsigned char random[kTemporaryRandomLetters] = {};
        RandomBytes(random);
        temporary = WideOf(TemporaryPathFor(path, random));
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Writes all of bytes and flushes them to the disk; false with the last error set.
bool WriteAndFlush(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &n, nullptr)) {
            return false;
        }
        if (n == 0) {
            ::SetLastError(ERROR_DISK_FULL);  // nothing taken and no reason given
            return false;
        }
        written += n;
    }
    return ::FlushFileBuffers(file) != 0;
}

}  // namespace

FileResult ReplaceFile(const std::string& linkOrPath, const std::string& bytes) {
    const std::string path = FollowLinks(linkOrPath);
    if (path.empty()) {
        return FileFailure(errno);
    }
    const std::wstring target = WideOf(path);
    const DWORD old = ::GetFileAttributesW(target.c_str());
    const bool replacing = old != INVALID_FILE_ATTRIBUTES;
    if (replacing && (old & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileFailure(EISDIR);
    }
    if (replacing && (old & FILE_ATTRIBUTE_READONLY) != 0) {
        return FileFailure(EACCES);  // write-protected, as the Explorer's "read-only" means
    }
    RemoveAbandonedTemporaries(path);
    std::wstring temporary;
    const HANDLE file = CreateTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return LastWin32FailureOn(path);
    }
    bool ok = WriteAndFlush(file, bytes);
    DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (ok && replacing) {
        ::SetFileAttributesW(temporary.c_str(), old & kKeptAttributes);
    }
    if (ok && !::MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        return FileFailure(ErrnoOfWin32Error(error));
    }
    return {};
}
