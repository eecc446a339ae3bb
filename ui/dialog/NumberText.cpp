#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

std::string FormatNumber(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (value == 0.0) {
        return "0";  // also for -0, which the strict reading would not take back
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}
