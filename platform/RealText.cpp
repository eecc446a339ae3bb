#include "RealText.h"

#include <charconv>

std::string FormatRealLikePrintf(double value) {
    char buffer[400];  // the largest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}
