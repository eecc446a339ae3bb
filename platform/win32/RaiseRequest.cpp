// The second start's side of the raise request on Windows: the running instance listens on a
// named pipe (QLocalServer, in the application), and this writes the request into it. Windows
// lets only a process that may already take the foreground hand it on: the second start, just
// launched by the user, allows the pipe's server to before it asks, or the first window would
// only flash in the task bar.
#include "RaiseRequest.h"

#include <windows.h>

#include <cerrno>

#include "WideText.h"

bool SendRaiseRequest(const std::string& socketPath) {
    if (socketPath.empty()) {
        return false;
    }
    const std::wstring pipe = WideOf(socketPath);
    // A running instance that hangs must not hang the second start too.
    constexpr DWORD kPatienceMs = 1000;
    HANDLE connection = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 2 && connection == INVALID_HANDLE_VALUE; ++attempt) {
        connection = ::CreateFileW(pipe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (connection == INVALID_HANDLE_VALUE &&
            (::GetLastError() != ERROR_PIPE_BUSY || !::WaitNamedPipeW(pipe.c_str(), kPatienceMs))) {
            return false;
        }
    }
    if (connection == INVALID_HANDLE_VALUE) {
        return false;
    }
    ULONG server = 0;
    if (::GetNamedPipeServerProcessId(connection, &server)) {
        ::AllowSetForegroundWindow(server);
    }
    const DWORD length = sizeof kRaiseRequest - 1;
    DWORD written = 0;
    const bool sent = ::WriteFile(connection, kRaiseRequest, length, &written, nullptr) &&
                      written == length && ::FlushFileBuffers(connection);
    ::CloseHandle(connection);
    return sent;
}

// The listening side is Qt's QLocalServer on Windows (RaiseListener); these are never called.
int ListenForRaiseRequests(const std::string&) {
    errno = ENOSYS;
    return -1;
}

int AcceptRaiseConnection(int) {
    errno = ENOSYS;
    return -1;
}
