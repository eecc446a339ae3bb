#include "RaiseRequest.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool SendRaiseRequest(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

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
