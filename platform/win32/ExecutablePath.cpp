#include "ExecutablePath.h"

#include <windows.h>

#include <vector>

#include "WideText.h"

std::string GetExecutablePath() {
    // GetModuleFileNameW cuts the path to the buffer and says so only by filling it: grow until
    // the answer fits (a path may be longer than MAX_PATH).
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            return {};
        }
        if (n < buffer.size()) {
            return ProgramPathOf(std::wstring_view(buffer.data(), n));
        }
        buffer.resize(buffer.size() * 2);
    }
}
