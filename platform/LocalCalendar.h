// Seconds since 1970-01-01 00:00:00 UTC to and from the local calendar (the system's time
// zone, its own daylight-saving rules). Takes and gives CTime's second count, so the engine's
// CTime(seconds) and GetTime() bridge the two.
#pragma once

#include <cstdint>
#include <optional>

struct LocalDate {
    int year = 0;   // full year: 2003, not 103
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
};

// The local calendar day holding the instant `seconds`; nothing when the year does not fit.
std::optional<LocalDate> LocalDateOf(std::int64_t seconds);

// Local midnight (00:00:00) of the given day, as mktime computes it when left to decide on
// daylight-saving time itself: months and days out of range carry over (month 13 of 2003 is
// January 2004, day 0 the last day of the month before). Nothing when it cannot be represented.
std::optional<std::int64_t> LocalMidnight(int year, int month, int day);

// The same local time of day `days` calendar days later (or earlier), the system deciding on
// daylight-saving time as mktime does: across a change of summer time this is 23 or 25 hours
// from a day before, never 24. Nothing when it cannot be represented.
std::optional<std::int64_t> LocalDaysLater(std::int64_t seconds, int days);

// How many calendar days the local day of `to` lies after the local day of `from` (negative
// when before); nothing when either year does not fit.
std::optional<int> LocalDaysBetween(std::int64_t from, std::int64_t to);

// Re-reads the system's time zone. The conversions above use the zone as last read; call this
// once before a batch of them (mktime would otherwise check the zone file on every call).
void RefreshLocalTimeZone();
