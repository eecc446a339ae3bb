// The single-instance lock on Windows: "<name>.lock" in %LOCALAPPDATA%\poterima (else the
// user's temporary folder), opened with all sharing refused; the system closes it when the
// process ends, also on a crash. The raise request goes over a named pipe of the user's own
// ("\\.\pipe\poterima-<user SID>-<name>"): pipes are machine-wide, the SID keeps users apart.
#include "SingleInstanceLock.h"

// windows.h first: the headers below build on it.
#include <windows.h>

#include <sddl.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cwchar>
#include <utility>

#include "FilePermissions.h"
#include "WideText.h"

namespace {

std::string EnvironmentFolder(const wchar_t* variable) {
    const wchar_t* value = ::_wgetenv(variable);
    return value != nullptr && *value != 0 ? ProgramPathOf(value) : "";
}

std::string TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 2] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 2, buffer);
    std::string folder = length > 0 ? ProgramPathOf(std::wstring_view(buffer, length)) : "";
    while (folder.size() > 3 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The user's SID as text ("S-1-5-21-..."), or the user name when it cannot be had.
std::string UserKey() {
    std::string key;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::string buffer(size, '\0');
        LPWSTR text = nullptr;
        if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid,
                                     &text)) {
            key = Utf8Of(text);
            ::LocalFree(text);
        }
        ::CloseHandle(token);
    }
    if (key.empty()) {
        wchar_t name[257] = {};
        DWORD length = 257;
        key = ::GetUserNameW(name, &length) ? Utf8Of(name) : "user";
    }
    return key;
}

}  // namespace

std::vector<std::pair<std::string, bool>> SingleInstanceLock::CandidateFolders() const {
    std::vector<std::pair<std::string, bool>> folders;
    if (const std::string local = EnvironmentFolder(L"LOCALAPPDATA"); !local.empty()) {
        folders.emplace_back(local + "/poterima", true);
    }
    if (const std::string temporary = TemporaryFolder(); !temporary.empty()) {
        folders.emplace_back(temporary + "/poterima", true);
    }
    return folders;
}

SingleInstanceLock::Trust SingleInstanceLock::CheckFolder(const std::string& folder,
                                                          bool create) const {
    const std::wstring path = WideOf(folder);
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        (!create || !::CreateDirectoryW(path.c_str(), nullptr))) {
        return Trust::Unusable;
    }
    // A folder made by someone else (or a link put in its place) is passed over and reported.
    return IsPrivateFolder(folder) ? Trust::Trusted : Trust::Distrusted;
}

LockResult SingleInstanceLock::LockIn(const std::string& folder) {
    // Shared with nobody: a second open, by any process, fails while this one lives.
    // O_NOINHERIT: a browser started from the program must not inherit the lock.
    int fd = -1;
    const std::wstring path = WideOf(folder + "/" + m_Name + ".lock");
    if (::_wsopen_s(&fd, path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYRW,
                    _S_IREAD | _S_IWRITE) != 0) {
        return _doserrno == ERROR_SHARING_VIOLATION ? LockResult::HeldElsewhere
                                                    : LockResult::Unavailable;
    }
    m_Fd = fd;
    return LockResult::Held;
}

std::string SingleInstanceLock::SocketPath() const {
    return m_Folder.empty() ? std::string() : "\\\\.\\pipe\\poterima-" + UserKey() + "-" + m_Name;
}

void SingleInstanceLock::Release() {
    if (m_Fd >= 0) {
        ::_close(m_Fd);  // the last handle closed: the next start may open the file
        m_Fd = -1;
    }
}
