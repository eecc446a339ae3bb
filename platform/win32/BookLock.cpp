// The book's lock on Windows: "<book>.lock" opened with every other writer shut out
// (_SH_DENYWR); the system closes it when the process ends, also on a crash. Others may still
// read it, for the holder's contact. A file open elsewhere cannot be deleted, so the release
// closes first and then removes the file only if nobody took it since.
#include "BookLock.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "FilePermissions.h"
#include "WideText.h"

namespace {

// O_NOINHERIT: a browser started from the program must not inherit the lock.
constexpr int kOpenFlags = _O_BINARY | _O_NOINHERIT;

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void WriteContact(int fd, const std::string& contact) {
    const std::string line = contact + "\n";
    if (::_chsize_s(fd, 0) == 0 && ::_lseek(fd, 0, SEEK_SET) == 0) {
        [[maybe_unused]] const int written =
            ::_write(fd, line.data(), static_cast<unsigned>(line.size()));
    }
}

}  // namespace

BookLockResult CBookLock::Acquire(const std::string& contact) {
    if (IsHeld()) {
        return BookLockResult::Held;
    }
    const std::wstring path = WideOf(m_Path);
    if (IsFolder(path)) {
        m_Error = EISDIR;
        return BookLockResult::NotPossible;
    }
    int fd = -1;
    const errno_t opened = ::_wsopen_s(&fd, path.c_str(), _O_RDWR | _O_CREAT | kOpenFlags,
                                       _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (opened != 0) {
        // Another process has it open for writing: that is the holder.
        const bool heldElsewhere = _doserrno == ERROR_SHARING_VIOLATION;
        m_Error = heldElsewhere ? EWOULDBLOCK : opened;
        return heldElsewhere ? BookLockResult::HeldElsewhere : BookLockResult::NotPossible;
    }
    WriteContact(fd, contact);
    m_Fd = fd;
    m_Error = 0;
    return BookLockResult::Held;
}

void CBookLock::Release() {
    if (m_Fd < 0) {
        return;
    }
    ::_close(m_Fd);
    m_Fd = -1;
    // Fails, harmlessly, when another program has taken or is reading the file since.
    ::DeleteFileW(WideOf(m_Path).c_str());
}

std::string CBookLock::HolderContact() const {
    const std::wstring path = WideOf(m_Path);
    int fd = -1;
    if (IsFolder(path) ||
        ::_wsopen_s(&fd, path.c_str(), _O_RDONLY | kOpenFlags, _SH_DENYNO, 0) != 0) {
        return {};
    }
    char buffer[4096];
    const int length = ::_read(fd, buffer, sizeof buffer);
    ::_close(fd);
    if (length <= 0) {
        return {};
    }
    const std::string text(buffer, static_cast<std::size_t>(length));
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);  // cut off: unusable
}
