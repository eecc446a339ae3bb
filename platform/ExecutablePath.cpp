#include "ExecutablePath.h"

#include <unistd.h>

#include <vector>

std::string GetExecutablePath() {
    // readlink does not report the length it needed: grow until the answer fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        // A count that fills the buffer may be a path cut short, so only a strictly smaller one is
        // accepted; 256 bytes read into 256 lead to another try with 512.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}
