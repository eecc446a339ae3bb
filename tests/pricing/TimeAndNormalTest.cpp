/*
 * Holds the date arithmetic and the normal distribution that a valuation rests on to known
 * results. The time tests build an expiry by adding a span to a start time, subtract the two
 * again, and check the whole days and years that come out. The distribution tests compare single
 * points with fixed numbers, then sweep the tails against the term-by-term series and the middle
 * against the limits 0 and 1. No state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "CTime.h"
#include "ReferenceSeries.h"
#include "Valuation.h"

namespace {

// Year counts are compared with EXPECT_EQ, so multiples of this constant must match the engine's
// result to the last bit.
constexpr double kDayInYears = 0.0027397260273972603;  // the double nearest 1/365

TEST(CTimeTest, ArithmeticIsInWholeSeconds) {
    CTime t(1000);
    EXPECT_EQ((t + kOneDay).GetTime(), 87400);
    // Also shows that operator+ left t at 1000: 1000 - 1500 is -500.
    EXPECT_EQ((t - CTime(1500)).GetTotalSeconds(), -500);
    t -= kOneDay;
    EXPECT_EQ(t.GetTime(), 1000 - 86400);
}

// Differences that fit in 32 bits give what a 32-bit count gives, wherever the two times lie:
// before 1970, across 2038-01-19 03:14:07 UTC and beyond it.
TEST(CTimeTest, ThirtyTwoBitDifferencesAnywhere) {
    struct Case {
        std::int64_t today;
        std::int32_t difference;
        double years;
        const char* note;
    };
    // The LL suffix makes the sums 64-bit; INT32_MAX plus three years would overflow an int. The
    // longest span, 2147483647 s, holds 24855 whole days, and the rest is dropped.
    const Case cases[] = {
        {0, 365 * 86400, 1.0, "epoch"},
        {-86400LL * 365 * 10, 365 * 86400, 1.0, "before 1970"},
        {INT32_MAX - 10, 365 * 86400, 1.0, "across the 32-bit end"},
        {INT32_MAX + 86400LL * 365 * 3, 365 * 86400, 1.0, "after 2038"},
        {0, INT32_MAX, 24855 * kDayInYears, "the longest 32-bit span"},
        {INT32_MIN, INT32_MAX, 24855 * kDayInYears, "from the 32-bit start"},
        {1705276800, -86399, 0.0, "partial day before: 0 days"},
        {1705276800, INT32_MIN, 0.0, "the most negative span"},
    };
    for (const Case& c : cases) {
        const CTime today(c.today);
        const CTime expiry = today + CTimeSpan(c.difference);
        // Checked first, so that a wrong year count below can be told from a wrong sum or
        // difference.
        EXPECT_EQ((expiry - today).GetTotalSeconds(), c.difference) << c.note;
        EXPECT_EQ(YearsToExpiry(expiry, today), c.years) << c.note;
    }
}

TEST(YearsToExpiryTest, WholeDaysOfA365DayYear) {
    struct Case {
        std::int64_t seconds;
        std::int64_t days;
        double years;
        const char* note;
    };
    const Case cases[] = {
        {0, 0, 0.0, "equal times"},
        {86399, 0, 0.0, "a partial day is dropped"},
        {86400, 1, kDayInYears, "one day"},
        {86400 * 2 - 1, 1, kDayInYears, "just under two days"},
        {86400 * 365, 365, 1.0, "365 days are exactly one year"},
        {86400 * 366, 366, 366 * kDayInYears, "no leap-year rule"},
        {-86399, 0, 0.0, "truncated toward zero"},
        {-86400, -1, 0.0, "expired: days negative, years never"},
    };
    // Spans are truncated, not floored: -86399 s gives 0 days, where flooring would give -1.
    const CTime today(1705276800);
    for (const Case& c : cases) {
        const CTime expiry = today + CTimeSpan(c.seconds);
        EXPECT_EQ(WholeDaysToExpiry(expiry, today), c.days) << c.note;
        EXPECT_EQ(YearsToExpiry(expiry, today), c.years) << c.note;
    }
}

TEST(NormalCdfTest, SeriesValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        double expected;
        double tolerance;
        const char* note;
    };
    // A tolerance of 0 demands the exact double. At -7 the result is what remains of 0.5 minus
    // nearly 0.5, so 5e-16 allows about 0.04 % of it.
    const Case cases[] = {
        {0, 0.5, 0, "exactly one half"},
        {1, 0.841344746068543, 1e-15, "settles at k = 31"},
        {-1, 0.158655253931457, 1e-15, "settles at k = 31"},
        {3, 0.9986501019683699, 1e-15, "reference value"},
        {-7, 1.2795e-12, 5e-16, "small difference from 0.5: relative error grows"},
        {8, 0.9999999999999993, 2e-16, "still settles"},
        {9, 1.0, 0, "unsettled at k = 199: limit"},
        {-9, 0.0, 0, "unsettled at k = 199: limit"},
        {8.6, 1.0, 0, "series overshoots 1: clamped"},
        {-8.5, 0.0, 0, "series undershoots 0: clamped"},
        {40, 1.0, 0, "density underflows"},
        {-40, 0.0, 0, "density underflows"},
        {inf, 1.0, 0, "positive infinity"},
        {-inf, 0.0, 0, "negative infinity"},
        {std::nan(""), 0.0, 0, "not a number"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NormalCdf(c.x), c.expected, c.tolerance) << "x = " << c.x << ": " << c.note;
    }
}

// From |x| = 10 up to where the density underflows the engine skips the series: it could not
// settle there, so the result is the limit either way.
TEST(NormalCdfTest, FarTailMatchesTheFullSeries) {
    // Starting at 8 covers series that still settle, clamped sums and the switch at 10; ending at
    // 40 passes the underflow near 38.6.
    for (double x = 8.0; x <= 40; x += 0.0013) {
        ASSERT_EQ(NormalCdf(x), pricing_test::TermByTermNormalCdf(x)) << "x = " << x;
        ASSERT_EQ(NormalCdf(-x), pricing_test::TermByTermNormalCdf(-x)) << "x = " << -x;
    }
}

TEST(NormalCdfTest, StaysInUnitInterval) {
    for (double x = -12; x <= 12; x += 0.0007) {
        const double n = NormalCdf(x);
        // Rounding can carry the raw sum past either limit, as near 8.6 and -8.5, so this fails if
        // the clamp is lost. Not a number fails both comparisons too.
        ASSERT_GE(n, 0.0) << "x = " << x;
        ASSERT_LE(n, 1.0) << "x = " << x;
    }
}

}  // namespace
