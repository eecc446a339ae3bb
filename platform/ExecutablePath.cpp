/*
 * Finds the running program through Linux's /proc and turns its path into that of the .ini beside
 * it.
 */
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

std::string SettingsPathForExecutable(const std::string& executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1;  // npos + 1 == 0
    const std::size_t dot = executablePath.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return executablePath.substr(0, hasExtension ? dot : executablePath.size()) + ".ini";
}
