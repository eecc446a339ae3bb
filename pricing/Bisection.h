// Bisection of a bracket on which a value is monotone (rising or falling): the fallback of both
// inverse solvers where the golden-section search is misled by rounding noise or a flat stretch.
#pragma once

#include <cmath>
#include <optional>

// Two points and the values there.
struct MonotoneBracket {
    double a;
    double b;
    double valueA;
    double valueB;

    // True when target lies between the two values, give or take tolerance.
    bool Holds(double target, double tolerance) const {
        const double toA = valueA - target;
        const double toB = valueB - target;
        return (toA <= tolerance && toB >= -tolerance) || (toB <= tolerance && toA >= -tolerance);
    }
};

template <class Value>
MonotoneBracket MakeBracket(double a, double b, Value&& value) {
    return {a, b, value(a), value(b)};
}

// Halves the bracket, keeping target between the values at its ends, until its ends are no
// more than gap apart; the midpoint then is the answer if its value lies within tolerance of
// target. Nothing when the bracket does not hold target. value: any callable double(double),
// monotone between the two ends.
template <class Value>
std::optional<double> BisectToTarget(const MonotoneBracket& bracket, double target,
                                     double tolerance, double gap, Value&& value) {
    if (!bracket.Holds(target, tolerance)) {
        return std::nullopt;
    }
    double a = bracket.a;
    double b = bracket.b;
    const bool belowAtA = bracket.valueA < target;
    for (;;) {
        const double m = a + (b - a) * 0.5;
        const bool last = !(std::fabs(b - a) > gap) || m == a || m == b;
        const double toTarget = value(m) - target;
        if (last) {
            return std::fabs(toTarget) <= tolerance ? std::optional<double>(m) : std::nullopt;
        }
        if ((toTarget < 0) == belowAtA) {
            a = m;
        } else {
            b = m;
        }
    }
}
