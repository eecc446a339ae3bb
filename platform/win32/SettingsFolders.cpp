// The folders behind SettingsLocation.h on Windows: %APPDATA%\poterima for the user's file, a
// folder counts as writable when a file can be made in it (Program Files cannot, for a user
// without administrator rights; mode bits mean nothing here).
#include "SettingsLocation.h"

// windows.h first: the headers below build on it.
#include <windows.h>

#include <shlobj.h>

#include <cerrno>
#include <cwchar>

#include "FilePermissions.h"
#include "WideText.h"
#include "Win32Errors.h"

namespace {

const char* const kUserSettingsRelativePath = "poterima/poterima.ini";

// "C:/..." or "C:\...", or a network path "//server/...".
bool IsAbsolute(std::string_view path) {
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    return (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) ||
           (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]));
}

DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(WideOf(path).c_str());
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsThereButNoFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The length of the part of a path that names a drive or share's root ("C:/", "//server/share/").
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':') {
        return 3;
    }
    if (path.starts_with("//") || path.starts_with("\\\\")) {
        const std::size_t server = path.find_first_of("/\\", 2);
        const std::size_t share =
            server == std::string::npos ? server : path.find_first_of("/\\", server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    return 0;
}

std::string RoamingAppData() {
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData != nullptr && *appData != 0) {
        return ProgramPathOf(appData);
    }
    PWSTR known = nullptr;
    std::string path;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) {
        path = ProgramPathOf(known);
    }
    ::CoTaskMemFree(known);
    return path;
}

}  // namespace

bool IsFolderWritable(const std::string& folder) {
    if (!IsFolder(folder)) {
        return false;
    }
    // The one sure answer (ACLs, a read-only share, a locked-down Program Files): make a file.
    const std::wstring probe = WideOf(folder) + L"/.poterima-write-check-" +
                               std::to_wstring(::GetCurrentProcessId()) + L".tmp";
    const HANDLE file =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

// Windows has no share/ layout: an installed copy is one whose folder cannot be written.
bool IsInstalledLayout(const std::string&) {
    return false;
}

std::string UnusableConfigHome() {
    const std::string appData = RoamingAppData();
    return IsAbsolute(appData) && IsThereButNoFolder(appData) ? appData : "";
}

// On Windows the first argument is %APPDATA%; there is no second choice under the home folder.
std::string UserSettingsPath(const char* appData, const char*) {
    if (appData == nullptr || !IsAbsolute(appData) || IsThereButNoFolder(appData)) {
        return {};
    }
    return std::string(appData) + "/" + kUserSettingsRelativePath;
}

std::string UserSettingsPath() {
    const std::string appData = RoamingAppData();
    return UserSettingsPath(appData.c_str(), nullptr);
}

FileResult CreateFoldersFor(const std::string& filePath) {
    const std::string folder = FolderOf(filePath);
    for (std::size_t slash = folder.find_first_of("/\\", RootLength(folder));;
         slash = folder.find_first_of("/\\", slash + 1)) {
        const std::string step = folder.substr(0, slash);
        if (!step.empty() && !::CreateDirectoryW(WideOf(step).c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return LastWin32FailureOn(step);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    if (AttributesOf(folder) == INVALID_FILE_ATTRIBUTES) {
        return LastWin32Failure();
    }
    return IsFolder(folder) ? FileResult{} : FileFailure(ENOTDIR);
}
