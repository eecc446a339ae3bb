#include "ChartText.h"

#include <charconv>

std::optional<double> ParseCellNumber(const CString& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (last - first >= 2 && first[0] == '+' && first[1] != '-') {
        ++first;
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}
