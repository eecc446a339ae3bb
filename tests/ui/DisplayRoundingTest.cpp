// Rounding of results for the main window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DisplayRounding.h"

namespace {

// Checks how computed results become numbers fit to show. RoundTo rounds to a given number of
// decimals, RoundForDisplay chooses by size and sign between zero, the whole part, three decimals
// and no change, and TruncateToWholeDays drops the fraction and stays within a signed 32-bit
// integer.
struct RoundToCase {
    double x;
    int decimals;
    double expected;
};

TEST(RoundTo, HalvesGoUpAndBinaryDecidesNearHalves) {
    // Halves go up, not away from zero: -1.2345 scaled by 1000 is -1234.5, which becomes -1234 and
    // so -1.234.
    const RoundToCase cases[] = {
        {12.3456, 2, 12.35},  {0.125, 2, 0.13},  // an exact half goes up
        {1.005, 2, 1.0},                         // 1.005 * 100 is just below 100.5
        {-1.2345, 3, -1.234},                    // halves go toward plus infinity, also below zero
        {-0.125, 2, -0.12},   {2.0, 3, 2.0},    {0.0, 2, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundTo(c.x, c.decimals), c.expected)
            << c.x << " to " << c.decimals << " decimals";
    }
}

struct DisplayCase {
    double x;
    double expected;
    const char* note;
};

TEST(RoundForDisplay, MagnitudeLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Large positive values lose their fraction from 2e6 on, but negative ones do not: 2500000.7
    // gives 2500000, while -2500000.4567 gives -2500000.457.
    const DisplayCase cases[] = {
        {1e51, 0.0, "above 1e50"},
        {-1e51, 0.0, "below -1e50"},
        {nan, 0.0, "not a number"},
        {std::numeric_limits<double>::infinity(), 0.0, "infinity"},
        {1e50, 1e50, "exactly 1e50 passes"},
        {-1e50, -1e50, "exactly -1e50 takes the three-decimal branch"},
        {2000000000.5, 2000000000.5, "from 2e9 on: unchanged"},
        {2500000.7, 2500000.0, "integer part"},
        {2000000.0, 2000000.0, "2e6 itself: integer part"},
        {1999999999.9, 1999999999.0, "just below 2e9"},
        {1999999.9996, 2000000.0, "through three decimals"},
        {-2500000.4567, -2500000.457, "negatives keep three decimals"},
        {12.3456, 12.346, "three decimals"},
        {100.0 * 0.456789, 45.679, "a delta shown as percent"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundForDisplay(c.x), c.expected) << c.note;
    }
}

}  // namespace

namespace {

TEST(TruncateToWholeDays, TowardZeroWithinThirtyTwoBits) {
    EXPECT_EQ(TruncateToWholeDays(274.9), 274.0);
    EXPECT_EQ(TruncateToWholeDays(-3.7), -3.0);
    EXPECT_EQ(TruncateToWholeDays(std::numeric_limits<double>::quiet_NaN()), 0.0);
    // Values beyond the range stop at its nearest end, and NaN gives 0.
    EXPECT_EQ(TruncateToWholeDays(1e12), 2147483647.0);
    EXPECT_EQ(TruncateToWholeDays(-1e12), -2147483648.0);
}

}  // namespace
