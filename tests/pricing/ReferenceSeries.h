// The normal distribution by its plain power series, summed one term at a time and tested for
// settling after every term: what the engine's faster summing is held to.
#pragma once

#include <algorithm>
#include <cmath>

#include "ExpLog.h"

namespace pricing_test {

inline double TermByTermNormalCdf(double x) {
    const double x2 = x * x;
    const double t = x * CorrectlyRoundedExp(-x2 / 2) / std::sqrt(6.283185307179586);
    if (t == 0 || std::isnan(t)) {
        return x == 0 ? 0.5 : (x > 0 ? 1.0 : 0.0);
    }
    double term = t;
    double sum = t;
    for (int k = 3; k <= 199; k += 2) {
        term = term * (x2 / k);
        const double next = sum + term;
        if (next == sum) {
            return std::clamp(next + 0.5, 0.0, 1.0);
        }
        sum = next;
    }
    return x > 0 ? 1.0 : 0.0;
}

}  // namespace pricing_test
