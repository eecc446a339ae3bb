#include "RaiseRequest.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// False when the path does not fit a socket address.
bool SocketAddress(const std::string& socketPath, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    return true;
}

}  // namespace

bool SendRaiseRequest(const std::string& socketPath) {
    sockaddr_un address{};
    if (!SocketAddress(socketPath, address)) {
        return false;
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A running instance that hangs must not hang the second start too (connect and send
    // both wait at most this long on a local socket).
    const timeval patience{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const std::size_t length = sizeof kRaiseRequest - 1;
    std::size_t written = 0;
    while (sent && written < length) {
        const ssize_t n = ::send(fd, kRaiseRequest + written, length - written, MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR) {
            sent = false;
        }
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return sent;
}

int ListenForRaiseRequests(const std::string& socketPath) {
    sockaddr_un address{};
    if (!SocketAddress(socketPath, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    // Only the lock's holder gets here: a socket file still there is a crashed instance's.
    ::unlink(socketPath.c_str());
    const mode_t oldMask = ::umask(077);  // never reachable by others, not even for a moment
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd, 16) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int AcceptRaiseConnection(int listeningFd) {
    for (;;) {
        const int fd = ::accept4(listeningFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0 || errno != EINTR) {
            return fd;
        }
    }
}
