#include "ChartText.h"

#include <charconv>
#include <cmath>

CString FormatLf(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // A finite double in fixed notation needs at most 309 integer digits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return CString(buffer, result.ptr);
}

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
