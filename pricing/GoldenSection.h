// Golden-section search for the minimum of a one-dimensional objective; the one driver behind
// both inverse solvers of the engine.
#pragma once

#include <cmath>
#include <utility>

// Returns the point of [lo, hi] (ends in either order) with the least objective value found,
// once the two interior points are no more than tol apart. objective: any callable double(double).
// Ties and not-a-number values move the search toward the lower end.
template <class Objective>
double GoldenSectionMinimize(double lo, double hi, double tol, Objective&& objective) {
    double a = lo;
    double b = hi;
    if (a > b) {
        std::swap(a, b);
    }
    const double R = 2.0 / (3.0 + std::sqrt(5.0));
    double x1 = a + (b - a) * R;
    double x2 = b - (b - a) * R;
    double f1 = objective(x1);
    double f2 = objective(x2);
    for (;;) {
        if (!(f1 > f2)) {  // the minimum lies in [a, x2]
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = a + (b - a) * R;
            if (!(x2 - x1 > tol)) {
                return x2;
            }
            f1 = objective(x1);
        } else {  // the minimum lies in [x1, b]
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = b - (b - a) * R;
            if (!(x2 - x1 > tol)) {
                return x1;
            }
            f2 = objective(x2);
        }
    }
}
