#include "RealText.h"

#include <charconv>

std::string FormatRealFixed(double value, int decimals) {
    char buffer[400];  // the largest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string FormatRealLikePrintf(double value) {
    return FormatRealFixed(value, 6);
}
