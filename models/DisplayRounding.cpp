/*
 * Turns computed doubles into displayable ones: RoundForDisplay picks a precision by size and
 * leaves the three-decimal case to RoundTo, while TruncateToWholeDays stands apart.
 */
#include "DisplayRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double RoundTo(double x, int decimals) {
    const auto scale = static_cast<std::int64_t>(std::pow(10.0, decimals));
    const double p = static_cast<double>(scale);
    const double scaled = x * p;
    const double shifted = scaled + 0.5;
    return std::floor(shifted) / p;
}

double RoundForDisplay(double x) {
    if (x > 1e50 || x < -1e50 || std::isnan(x)) {
        return 0.0;
    }
    if (x < 2000000.0) {
        return RoundTo(x, 3);
    }
    if (x < 2000000000.0) {
        // The bound of 2,000,000,000 stays under the int32 limit of 2,147,483,647, so the cast is
        // defined.
        return static_cast<double>(static_cast<std::int32_t>(x));
    }
    return x;
}

double TruncateToWholeDays(double days) {
    if (std::isnan(days)) {
        return 0.0;
    }
    // Clamping comes first because casting a double outside the int32 range is undefined
    // behaviour.
    const double limited =
        std::clamp(days, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    return static_cast<double>(static_cast<std::int32_t>(limited));
}
