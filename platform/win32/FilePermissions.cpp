#include "FilePermissions.h"

// windows.h first: the headers below build on it.
#include <windows.h>

#include <aclapi.h>

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "WideText.h"

namespace {

// The folder's owner is this user, or the administrators' group for what this user made while
// elevated. Who else may write is left to the folder's ACL, which Windows keeps private in the
// user's own folders.
bool IsOwnedByThisUser(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool ours = false;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            ours = ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
        }
        ::CloseHandle(token);
    }
    ours = ours || ::IsWellKnownSid(owner, WinBuiltinAdministratorsSid);
    ::LocalFree(descriptor);
    return ours;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    // "C:/x" lies in "C:/": "C:" alone would be the drive's current folder.
    const bool driveRoot = slash == 2 && path[1] == ':';
    return slash == 0 || driveRoot ? path.substr(0, slash + 1) : path.substr(0, slash);
}

bool IsWriteProtected(mode_t mode) {
    return (mode & _S_IWRITE) == 0;  // the read-only attribute
}

bool IsPrivateFolder(const std::string& folder) {
    const std::wstring path = WideOf(folder);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return false;  // no folder, or a link to one
    }
    return IsOwnedByThisUser(path);
}

std::string FollowLinks(std::string path) {
    const std::wstring wide = WideOf(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // The system follows the whole chain; a link that leads nowhere is written over itself.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_CANT_RESOLVE_FILENAME) {
            errno = ELOOP;
            return {};
        }
        return path;
    }
    std::wstring target(32768, L'\0');
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    ::CloseHandle(file);
    if (length == 0 || length >= target.size()) {
        return path;
    }
    target.resize(length);
    if (target.starts_with(L"\\\\?\\UNC\\")) {
        target = L"\\\\" + target.substr(8);
    } else if (target.starts_with(L"\\\\?\\")) {
        target = target.substr(4);
    }
    return ProgramPathOf(target);
}
