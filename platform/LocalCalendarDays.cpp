// Counting local calendar days, the same on every platform over each one's LocalDateOf.
#include <climits>

#include "CivilDays.h"
#include "LocalCalendar.h"

std::optional<int> LocalDaysBetween(std::int64_t from, std::int64_t to) {
    const std::optional<LocalDate> a = LocalDateOf(from);
    const std::optional<LocalDate> b = LocalDateOf(to);
    if (!a || !b) {
        return std::nullopt;
    }
    const std::int64_t days =
        DaysFromCivil(b->year, b->month, b->day) - DaysFromCivil(a->year, a->month, a->day);
    if (days < INT_MIN || days > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(days);
}
