// The local calendar on Windows: the same days and instants as the Linux build's (its values
// recorded from glibc's mktime), and agreement with the system's own conversion on every day of
// thirty years in zones that change at midnight.
#include "LocalCalendar.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "InTimeZone.h"

namespace {

using test_support::InTimeZone;

struct Case {
    const char* tz;
    int year, month, day;
    std::int64_t seconds;  // glibc's mktime in the same zone, or an independent UTC calculation
};

// Seconds since 1970 to the system's FILETIME and back.
constexpr std::int64_t kFileTimeOf1970 = 116444736000000000;

SYSTEMTIME SystemTimeOf(std::int64_t seconds) {
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds * 10000000 + kFileTimeOf1970);
    FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME time{};
    ::FileTimeToSystemTime(&file, &time);
    return time;
}

DYNAMIC_TIME_ZONE_INFORMATION WindowsZone(const std::wstring& key) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    for (DWORD i = 0; ::EnumDynamicTimeZoneInformation(i, &zone) == ERROR_SUCCESS; ++i) {
        if (key == zone.TimeZoneKeyName) {
            break;
        }
    }
    return zone;
}

// The local wall-clock time at an instant, as the system converts it in the zone.
SYSTEMTIME SystemLocalTime(DYNAMIC_TIME_ZONE_INFORMATION zone, std::int64_t seconds) {
    const SYSTEMTIME utc = SystemTimeOf(seconds);
    // That year's rules (wine has no SystemTimeToTzSpecificLocalTimeEx).
    TIME_ZONE_INFORMATION rules{};
    ::GetTimeZoneInformationForYear(utc.wYear, &zone, &rules);
    SYSTEMTIME local{};
    ::SystemTimeToTzSpecificLocalTime(&rules, &utc, &local);
    return local;
}

}  // namespace

TEST(LocalCalendarWin32, MidnightsAreTheLinuxBuildsOnes) {
    const Case cases[] = {
        {"JST-9", 2003, 5, 5, 1052060400},
        {"JST-9", 2003, 1, 1, 1041346800},
        {"Europe/Berlin", 2003, 1, 1, 1041375600},
        {"Europe/Berlin", 2003, 7, 1, 1057010400},
        {"JST-9", 2003, 13, 1, 1072882800},  // month 13 is January of the next year
        {"JST-9", 2003, 3, 0, 1046358000},   // day 0 is the last day of February
        {"JST-9", 2004, 2, 30, 1078066800},
        {"JST-9", 2003, 0, 1, 1038668400},
        {"JST-9", 1960, 1, 1, -315651600},   // before 1970
        {"JST-9", 2100, 1, 1, 4102412400},   // after msvcrt's 2038 and past the zone's table
        {"JST-9", 3001, 1, 1, 32535183600},  // past msvcrt's year 3000
        {"Europe/Berlin", 2026, 3, 29, 1774738800},
        {"Europe/Berlin", 2026, 3, 30, 1774821600},
        {"Europe/Berlin", 2026, 10, 25, 1792879200},
        {"Europe/Berlin", 2026, 10, 26, 1792969200},
        {"Europe/Berlin", 2100, 7, 1, 4118076000},  // summer time goes on by the last rule
        // Midnight skipped: the day starts at 01:00 of summer time, as mktime has it.
        {"America/Sao_Paulo", 2010, 10, 17, 1287284400},
        {"America/Sao_Paulo", 2011, 2, 20, 1298170800},
        {"America/Sao_Paulo", 2014, 10, 19, 1413687600},
        {"America/Sao_Paulo", 2012, 6, 1, 1338519600},
        {"Asia/Tehran", 2010, 3, 22, 1269203400},
        {"Asia/Tehran", 2010, 9, 22, 1285101000},
        {"Asia/Tehran", 2012, 1, 1, 1325363400},
        {"America/Halifax", 2010, 3, 14, 1268539200},
        {"America/Halifax", 2010, 11, 7, 1289098800},
        {"America/Halifax", 2010, 7, 1, 1277953200},
    };
    for (const Case& c : cases) {
        InTimeZone zone(c.tz);
        EXPECT_EQ(LocalMidnight(c.year, c.month, c.day), c.seconds)
            << c.tz << " " << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalCalendarWin32, DateOfAnInstantIsItsLocalDay) {
    InTimeZone zone("JST-9");
    const LocalDate date = *LocalDateOf(1052060400 + 15 * 3600 + 30 * 60);
    EXPECT_EQ(date.year, 2003);
    EXPECT_EQ(date.month, 5);
    EXPECT_EQ(date.day, 5);
    EXPECT_EQ(LocalDateOf(1052060400 - 1)->day, 4);
}

// Every midnight of thirty years is the first second of its day by the system's own conversion:
// 00:00:00 that day, or where midnight is skipped the first time after it, just after the day
// before. From 2001, where the system's tables have begun. New Year's Day is left out of the
// comparison: where summer time runs over New Year, each year's rules start it again at 00:00 of
// standard time, and the system's conversion from UTC takes the rules of the UTC year, so that it
// shows the last hour of summer time before midnight twice; the calendar reads the year of the
// local day instead.
TEST(LocalCalendarWin32, EveryMidnightIsTheFirstSecondOfItsDayByTheSystemsConversion) {
    const char* zones[] = {"Europe/Berlin", "America/Sao_Paulo", "Asia/Tehran", "America/Halifax",
                           "JST-9"};
    for (const char* tz : zones) {
        const InTimeZone zone(tz);
        const DYNAMIC_TIME_ZONE_INFORMATION key = WindowsZone(InTimeZone::WindowsZoneOf(tz));
        for (int day = 1; day <= 366 * 30; ++day) {
            const std::int64_t midnight = *LocalMidnight(2001, 1, day);
            const LocalDate date = *LocalDateOf(midnight);
            ASSERT_EQ(LocalMidnight(date.year, date.month, date.day), midnight) << tz << day;
            if (date.month == 1 && date.day == 1) {
                continue;
            }
            const SYSTEMTIME local = SystemLocalTime(key, midnight);
            ASSERT_EQ(local.wDay, date.day) << tz << " day " << day;
            ASSERT_EQ(local.wMonth, date.month) << tz << " day " << day;
            ASSERT_EQ(local.wYear, date.year) << tz << " day " << day;
            ASSERT_LE(local.wHour, 1) << tz << " day " << day;
            if (local.wHour != 0 || local.wMinute != 0) {
                // Two minutes before: wine cuts a change given as 23:59:59.999 at 23:59:00.
                ASSERT_NE(SystemLocalTime(key, midnight - 120).wDay, local.wDay)
                    << tz << " day " << day;
            }
        }
    }
}

TEST(LocalCalendarWin32, ExtremeNumbersNeitherCrashNorPretend) {
    InTimeZone zone("JST-9");
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
    for (const int year : extremes) {
        for (const int month : extremes) {
            for (const int day : extremes) {
                if (const auto midnight = LocalMidnight(year, month, day)) {
                    EXPECT_TRUE(LocalDateOf(*midnight).has_value());
                }
            }
        }
    }
    EXPECT_FALSE(LocalDateOf(INT64_MAX).has_value());
    EXPECT_FALSE(LocalDateOf(INT64_MIN).has_value());
}

TEST(LocalCalendarWin32, DaysLaterKeepTheTimeOfDayAcrossAChangeOfSummerTime) {
    const InTimeZone zone("Europe/Berlin");
    const std::int64_t autumn = *LocalMidnight(2026, 10, 25);
    EXPECT_EQ(*LocalDaysLater(autumn, 1) - autumn, 25 * 3600);
    const std::int64_t spring = *LocalMidnight(2026, 3, 29);
    EXPECT_EQ(*LocalDaysLater(spring, 1) - spring, 23 * 3600);
    const std::int64_t afternoon = *LocalMidnight(2026, 3, 30) + 14 * 3600;
    EXPECT_EQ(*LocalDaysLater(afternoon, -2), *LocalMidnight(2026, 3, 28) + 14 * 3600);
    EXPECT_EQ(LocalDaysLater(afternoon, INT_MAX), std::nullopt);
    EXPECT_EQ(LocalDaysBetween(spring, *LocalMidnight(2026, 5, 1)), 33);
    EXPECT_EQ(LocalDaysBetween(spring, spring + 23 * 3600 - 1), 0);
}

// A zone chosen for a test stays while the program re-reads the system's zone before a batch.
TEST(LocalCalendarWin32, ReReadingTheZoneKeepsAChosenOne) {
    const InTimeZone zone("JST-9");
    RefreshLocalTimeZone();
    EXPECT_EQ(LocalMidnight(2003, 5, 5), 1052060400);
}
