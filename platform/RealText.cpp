/*
 * Formats reals with std::to_chars, which ignores the locale; the yen and printf forms both build
 * on FormatRealFixed.
 */
#include "RealText.h"

#include <charconv>
#include <cmath>

std::string FormatRealFixed(double value, int decimals) {
    char buffer[400];  // the largest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

std::string FormatRealLikePrintf(double value) {
    return FormatRealFixed(value, 6);
}

std::string FormatYen(double value, bool grouped) {
    if (!std::isfinite(value)) {
        return FormatRealFixed(value, 0);
    }
    // Halves go towards positive infinity: 2.5 gives 3, -2.5 gives -2.
    const double whole = std::floor(value + 0.5);
    std::string digits = FormatRealFixed(whole == 0 ? 0.0 : whole, 0);
    if (!grouped) {
        return digits;
    }
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    // Working from the right keeps pending positions valid: "1234567" gets commas at 4, then 1;
    // "-150" stops at once, its sign not counted.
    for (std::size_t at = digits.size(); at > first + 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}
