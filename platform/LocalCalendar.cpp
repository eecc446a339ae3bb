#include "LocalCalendar.h"

#include <climits>
#include <ctime>

std::optional<LocalDate> LocalDateOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr || local.tm_year > INT_MAX - 1900) {
        return std::nullopt;
    }
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<std::int64_t> LocalMidnight(int year, int month, int day) {
    if (year < INT_MIN + 1900 || month == INT_MIN) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    local.tm_wday = -1;
    const std::time_t t = ::mktime(&local);
    // -1 is also one second before 1970 UTC; only a failed mktime leaves tm_wday untouched.
    if (t == static_cast<std::time_t>(-1) && local.tm_wday == -1) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}
