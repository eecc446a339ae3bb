// The local calendar on Windows, from the zone's yearly rules (GetTimeZoneInformationForYear):
// msvcrt's localtime and mktime cover only 1970 to 3000 and read TZ with US rules. Years beyond
// the system's table (1601 to 30827) take the rules of its first or last year, as Windows does.
// A local time that happens twice is the first of the two; one that a change skips is read with
// the offset before the change, as mktime does.
#include "LocalCalendar.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>

#include "CivilDays.h"
#include "LocalTimeZone.h"

namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

struct CivilDay {
    std::int64_t year;
    int month, day;
};

CivilDay CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool YearFitsTm(std::int64_t year) {
    return year >= std::int64_t{INT_MIN} + 1900 && year <= INT_MAX;
}

// The instant (in the local time it is given in) at which a rule's change happens in `year`:
// "the n-th weekday of the month" (5: the last), or a fixed day when the rule names a year.
std::int64_t ChangeInYear(const SYSTEMTIME& rule, std::int64_t year) {
    int day = rule.wDay;
    if (rule.wYear == 0) {
        const std::int64_t first = DaysFromCivil(year, rule.wMonth, 1);
        const int firstWeekday = static_cast<int>(FloorMod(first + 4, 7));  // 1970-01-01: Thursday
        day = 1 + (rule.wDayOfWeek - firstWeekday + 7) % 7 + (rule.wDay - 1) * 7;
        while (day > 28 && CivilFromDays(first + day - 1).month != rule.wMonth) {
            day -= 7;
        }
    }
    // 23:59:59.999 stands for the midnight that follows.
    return DaysFromCivil(year, rule.wMonth, day) * kDay + rule.wHour * 3600 + rule.wMinute * 60 +
           rule.wSecond + (rule.wMilliseconds > 0 ? 1 : 0);
}

class Zone {
  public:
    // Reads the system's zone again, unless one was chosen by name.
    void Refresh() {
        if (!m_Chosen) {
            UseSystem();
        }
    }
    void UseSystem() {
        m_Chosen = false;
        DYNAMIC_TIME_ZONE_INFORMATION zone{};
        if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
            zone = DYNAMIC_TIME_ZONE_INFORMATION{};  // UTC
        }
        Use(zone);
    }
    void Choose(const DYNAMIC_TIME_ZONE_INFORMATION& zone) {
        Use(zone);
        m_Chosen = true;
    }

    // Seconds east of UTC at the instant.
    std::int64_t OffsetAt(std::int64_t utc) {
        const std::int64_t utcYear = CivilFromDays(FloorDiv(utc, kDay)).year;
        const std::int64_t guess = -std::int64_t{RulesOf(utcYear).Bias} * 60;
        const std::int64_t year = CivilFromDays(FloorDiv(utc + guess, kDay)).year;
        const TIME_ZONE_INFORMATION& rules = RulesOf(year);
        const std::int64_t standard = -std::int64_t{rules.Bias + rules.StandardBias} * 60;
        if (rules.DaylightDate.wMonth == 0 || rules.StandardDate.wMonth == 0) {
            return standard;
        }
        const std::int64_t daylight = -std::int64_t{rules.Bias + rules.DaylightBias} * 60;
        // The start is given in standard time, the end in daylight time.
        const std::int64_t start = ChangeInYear(rules.DaylightDate, year) - standard;
        const std::int64_t end = ChangeInYear(rules.StandardDate, year) - daylight;
        const bool inDaylight =
            start < end ? (utc >= start && utc < end) : (utc >= start || utc < end);
        return inDaylight ? daylight : standard;
    }

    // The instant a local wall-clock time stands for (see the file's head).
    std::int64_t UtcOf(std::int64_t local) {
        const std::int64_t before = OffsetAt(local - kDay);
        const std::int64_t after = OffsetAt(local + kDay);
        const bool beforeFits = OffsetAt(local - before) == before;
        const bool afterFits = OffsetAt(local - after) == after;
        if (beforeFits && afterFits) {
            return std::min(local - before, local - after);
        }
        return afterFits && !beforeFits ? local - after : local - before;
    }

  private:
    void Use(const DYNAMIC_TIME_ZONE_INFORMATION& zone) {
        m_Zone = zone;
        m_RulesByYear.clear();
        m_Read = true;
    }

    const TIME_ZONE_INFORMATION& RulesOf(std::int64_t year) {
        if (!m_Read) {
            UseSystem();
        }
        const auto tableYear = static_cast<USHORT>(std::clamp<std::int64_t>(year, 1601, 30827));
        auto found = m_RulesByYear.find(tableYear);
        if (found == m_RulesByYear.end()) {
            TIME_ZONE_INFORMATION rules{};
            if (!::GetTimeZoneInformationForYear(tableYear, &m_Zone, &rules)) {
                rules.Bias = m_Zone.Bias;  // no rules of its own for that year: no summer time
                rules.StandardBias = m_Zone.StandardBias;
            }
            found = m_RulesByYear.emplace(tableYear, rules).first;
        }
        return found->second;
    }

    bool m_Read = false;
    bool m_Chosen = false;
    DYNAMIC_TIME_ZONE_INFORMATION m_Zone{};
    std::map<USHORT, TIME_ZONE_INFORMATION> m_RulesByYear;
};

std::mutex g_ZoneMutex;
Zone g_Zone;

std::optional<std::int64_t> LocalSecondsOf(std::int64_t utc) {
    constexpr std::int64_t kMargin = 2 * kDay;
    if (utc > INT64_MAX - kMargin || utc < INT64_MIN + kMargin) {
        return std::nullopt;
    }
    const std::lock_guard<std::mutex> lock(g_ZoneMutex);
    return utc + g_Zone.OffsetAt(utc);
}

std::optional<LocalDate> DateOfLocalSeconds(std::int64_t local) {
    const CivilDay day = CivilFromDays(FloorDiv(local, kDay));
    if (!YearFitsTm(day.year)) {
        return std::nullopt;
    }
    return LocalDate{static_cast<int>(day.year), day.month, day.day};
}

// The instant of a local day (its year already normalised) and time of day, when its year
// fits the calendar.
std::optional<std::int64_t> InstantOfLocal(std::int64_t days, std::int64_t secondOfDay) {
    if (!YearFitsTm(CivilFromDays(days).year)) {
        return std::nullopt;
    }
    std::int64_t utc = 0;
    {
        const std::lock_guard<std::mutex> lock(g_ZoneMutex);
        utc = g_Zone.UtcOf(days * kDay + secondOfDay);
    }
    if (!LocalDateOf(utc)) {
        return std::nullopt;
    }
    return utc;
}

}  // namespace

bool UseWindowsTimeZone(const std::wstring& keyName) {
    for (DWORD i = 0;; ++i) {
        DYNAMIC_TIME_ZONE_INFORMATION zone{};
        if (::EnumDynamicTimeZoneInformation(i, &zone) != ERROR_SUCCESS) {
            return false;
        }
        if (keyName == zone.TimeZoneKeyName) {
            const std::lock_guard<std::mutex> lock(g_ZoneMutex);
            g_Zone.Choose(zone);
            return true;
        }
    }
}

void UseSystemTimeZone() {
    const std::lock_guard<std::mutex> lock(g_ZoneMutex);
    g_Zone.UseSystem();
}

std::optional<LocalDate> LocalDateOf(std::int64_t seconds) {
    const std::optional<std::int64_t> local = LocalSecondsOf(seconds);
    return local ? DateOfLocalSeconds(*local) : std::nullopt;
}

std::optional<std::int64_t> LocalMidnight(int year, int month, int day) {
    const std::int64_t monthsFromJanuary = std::int64_t{month} - 1;
    const std::int64_t yearCarry = FloorDiv(monthsFromJanuary, 12);
    const int monthInYear = static_cast<int>(monthsFromJanuary - yearCarry * 12 + 1);
    const std::int64_t fullYear = std::int64_t{year} + yearCarry;
    if (!YearFitsTm(fullYear)) {
        return std::nullopt;
    }
    return InstantOfLocal(DaysFromCivil(fullYear, monthInYear, 1) + day - 1, 0);
}

std::optional<std::int64_t> LocalDaysLater(std::int64_t seconds, int days) {
    const std::optional<std::int64_t> local = LocalSecondsOf(seconds);
    const std::optional<LocalDate> date = local ? DateOfLocalSeconds(*local) : std::nullopt;
    if (!date) {
        return std::nullopt;
    }
    // As mktime with the day of the month moved: that day must still be an int.
    const std::int64_t dayOfMonth = std::int64_t{date->day} + days;
    if (dayOfMonth < INT_MIN || dayOfMonth > INT_MAX) {
        return std::nullopt;
    }
    const std::int64_t localDay = FloorDiv(*local, kDay);
    return InstantOfLocal(localDay + days, *local - localDay * kDay);
}

void RefreshLocalTimeZone() {
    const std::lock_guard<std::mutex> lock(g_ZoneMutex);
    g_Zone.Refresh();
}
