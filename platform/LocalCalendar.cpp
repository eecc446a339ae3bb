#include "LocalCalendar.h"

#include <climits>
#include <ctime>

#include "CivilDays.h"

namespace {

std::optional<long> UtcOffsetAt(std::int64_t seconds) {
    const std::time_t t = seconds;
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        return std::nullopt;
    }
    return local.tm_gmtoff;
}

// mktime left to decide on daylight-saving time itself; nothing when it fails.
std::optional<std::int64_t> MktimeOf(std::tm local) {
    local.tm_isdst = -1;
    local.tm_wday = -1;
    const std::time_t t = ::mktime(&local);
    // -1 is also one second before 1970 UTC; only a failed mktime leaves tm_wday untouched.
    if (t == static_cast<std::time_t>(-1) && local.tm_wday == -1) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}

std::optional<std::int64_t> MidnightByMktime(int year, int month, int day) {
    if (year < INT_MIN + 1900 || month == INT_MIN) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    return MktimeOf(local);
}

// Local midnight where the zone's offset is the same for half a day either side: there it is
// the one instant mktime finds too. Nothing elsewhere (a change of offset near midnight, far
// years, numbers far out of range), where mktime itself decides.
std::optional<std::int64_t> MidnightAwayFromOffsetChanges(int year, int month, int day) {
    constexpr int kHalfDay = 43200;
    if (year < 1901 || year > 2399 || month < -1200 || month > 1200 || day < -36600 ||
        day > 36600) {
        return std::nullopt;
    }
    const int monthsFromJanuary = month - 1;
    const int yearCarry =
        monthsFromJanuary >= 0 ? monthsFromJanuary / 12 : -((11 - monthsFromJanuary) / 12);
    const int monthInYear = monthsFromJanuary - yearCarry * 12 + 1;
    const std::int64_t utcMidnight =
        (DaysFromCivil(std::int64_t{year} + yearCarry, monthInYear, 1) + day - 1) * 86400;
    const std::optional<long> guess = UtcOffsetAt(utcMidnight);
    if (!guess) {
        return std::nullopt;
    }
    const std::optional<long> offset = UtcOffsetAt(utcMidnight - *guess);
    if (!offset) {
        return std::nullopt;
    }
    const std::int64_t midnight = utcMidnight - *offset;
    if (UtcOffsetAt(midnight - kHalfDay) != offset || UtcOffsetAt(midnight + kHalfDay) != offset) {
        return std::nullopt;
    }
    return midnight;
}

}  // namespace

std::optional<LocalDate> LocalDateOf(std::int64_t seconds) {
    const std::time_t t = seconds;
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr || local.tm_year > INT_MAX - 1900) {
        return std::nullopt;
    }
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<std::int64_t> LocalMidnight(int year, int month, int day) {
    // mktime re-reads the zone on every call: far too slow for a book of 1024 warrants.
    if (const auto midnight = MidnightAwayFromOffsetChanges(year, month, day)) {
        return midnight;
    }
    return MidnightByMktime(year, month, day);
}

std::optional<std::int64_t> LocalDaysLater(std::int64_t seconds, int days) {
    const std::time_t t = seconds;
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        return std::nullopt;
    }
    const std::int64_t day = std::int64_t{local.tm_mday} + days;
    if (day < INT_MIN || day > INT_MAX) {
        return std::nullopt;
    }
    local.tm_mday = static_cast<int>(day);
    return MktimeOf(local);
}

void RefreshLocalTimeZone() {
    ::tzset();
}
