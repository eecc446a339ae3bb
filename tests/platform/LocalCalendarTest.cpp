#include "LocalCalendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "InTimeZone.h"

namespace {

using test_support::InTimeZone;

constexpr const char* kTokyo = "JST-9";
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

TEST(LocalCalendar, MidnightIsLocalMidnightWithTheZonesOwnDaylightSaving) {
    struct Case {
        const char* tz;
        int year, month, day;
        std::int64_t seconds;  // from an independent UTC calculation
    };
    const Case cases[] = {
        {kTokyo, 2003, 5, 5, 1052060400},   // 2003-05-04 15:00 UTC
        {kTokyo, 2003, 1, 1, 1041346800},   // 2002-12-31 15:00 UTC
        {kBerlin, 2003, 1, 1, 1041375600},  // winter: UTC+1
        {kBerlin, 2003, 7, 1, 1057010400},  // summer: UTC+2
        {kTokyo, 2003, 13, 1, 1072882800},  // month 13 is January of the next year
        {kTokyo, 2003, 3, 0, 1046358000},   // day 0 is the last day of February
        {kTokyo, 2004, 2, 30, 1078066800},  // 2004-03-01
        {kTokyo, 2003, 0, 1, 1038668400},   // month 0 is December before: 2002-12-01
        {kTokyo, 1960, 1, 1, -315651600},   // before 1970
        {kTokyo, 2100, 1, 1, 4102412400},   // after 2037
    };
    for (const Case& c : cases) {
        InTimeZone zone(c.tz);
        EXPECT_EQ(LocalMidnight(c.year, c.month, c.day), c.seconds)
            << c.tz << " " << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalCalendar, DateOfAnInstantIsItsLocalDay) {
    InTimeZone zone(kTokyo);
    // 15:30 on 5 May 2003 in Tokyo.
    const LocalDate date = *LocalDateOf(1052060400 + 15 * 3600 + 30 * 60);
    EXPECT_EQ(date.year, 2003);
    EXPECT_EQ(date.month, 5);
    EXPECT_EQ(date.day, 5);
    // One second before midnight is still the day before.
    EXPECT_EQ(LocalDateOf(1052060400 - 1)->day, 4);
}

TEST(LocalCalendar, DayOfAnyMidnightComesBackThroughTheCalendar) {
    InTimeZone zone(kBerlin);
    for (int day = 1; day <= 366; ++day) {
        const std::int64_t midnight = *LocalMidnight(2004, 1, day);
        const LocalDate date = *LocalDateOf(midnight);
        EXPECT_EQ(LocalMidnight(date.year, date.month, date.day), midnight) << day;
    }
}

TEST(LocalCalendar, ExtremeNumbersNeitherCrashNorPretend) {
    InTimeZone zone(kTokyo);
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
    for (const int year : extremes) {
        for (const int month : extremes) {
            for (const int day : extremes) {
                if (const auto midnight = LocalMidnight(year, month, day)) {
                    // Whatever mktime could place is a real instant with a local day.
                    EXPECT_TRUE(LocalDateOf(*midnight).has_value());
                }
            }
        }
    }
    EXPECT_FALSE(LocalDateOf(INT64_MAX).has_value());
}

// The calendar's own arithmetic must agree with mktime everywhere, also on days whose
// midnight falls into a daylight-saving change.
TEST(LocalCalendar, AgreesWithMktimeOnEveryDayInZonesThatShiftAtMidnight) {
    const char* zones[] = {
        kTokyo,
        kBerlin,
        "BRT3BRST,M10.3.0/0,M2.3.0/0",  // Brazil's old rule: midnight itself is skipped
        "AST4ADT,M3.2.0/0,M11.1.0/1",   // clocks go back to midnight: it happens twice
        "America/Sao_Paulo",            // from the time-zone database, when installed
        "Asia/Tehran",
    };
    for (const char* tz : zones) {
        InTimeZone zone(tz);
        for (int day = 1; day <= 366 * 30; day += 1) {
            std::tm local{};
            local.tm_year = 1995 - 1900;
            local.tm_mday = day;
            local.tm_isdst = -1;
            const std::int64_t expected = std::mktime(&local);
            ASSERT_EQ(LocalMidnight(1995, 1, day), expected) << tz << " day " << day;
        }
    }
}

// Calendar days: across a change of summer time a day lasts 23 or 25 hours, and the time of
// day stays.
TEST(LocalCalendar, DaysLaterKeepTheTimeOfDayAcrossAChangeOfSummerTime) {
    const InTimeZone zone(kBerlin);
    const std::int64_t autumn = *LocalMidnight(2026, 10, 25);
    EXPECT_EQ(*LocalDaysLater(autumn, 1) - autumn, 25 * 3600);
    EXPECT_EQ(*LocalDaysLater(autumn, 1), *LocalMidnight(2026, 10, 26));
    const std::int64_t spring = *LocalMidnight(2026, 3, 29);
    EXPECT_EQ(*LocalDaysLater(spring, 1) - spring, 23 * 3600);
    const std::int64_t afternoon = *LocalMidnight(2026, 3, 30) + 14 * 3600;
    EXPECT_EQ(*LocalDaysLater(afternoon, -2), *LocalMidnight(2026, 3, 28) + 14 * 3600);
    EXPECT_EQ(LocalDaysLater(afternoon, INT_MAX), std::nullopt);
    EXPECT_EQ(*LocalDaysLater(spring, 0), spring);

    EXPECT_EQ(LocalDaysBetween(spring, *LocalMidnight(2026, 5, 1)), 33);
    EXPECT_EQ(LocalDaysBetween(*LocalMidnight(2026, 5, 1), spring), -33);
    EXPECT_EQ(LocalDaysBetween(spring, spring + 23 * 3600 - 1), 0);  // still the 29th
}
