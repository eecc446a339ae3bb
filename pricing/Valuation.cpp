#include "Valuation.h"

#include <algorithm>
#include <cmath>

namespace {

// The double nearest 1/365: 365 whole days give exactly 1.0.
constexpr double kYearsPerDay = 1.0 / 365.0;
constexpr double kTwoPi = 6.283185307179586;
// Less than a whole day left is valued as this many years, so the model keeps a finite d1.
constexpr double kMinimumYears = 1e-10;
// Share prices below this are valued as this (the model's floor).
constexpr double kStockPriceFloor = 1.0;

double NormalCdfLimit(double x) {
    return x > 0 ? 1.0 : 0.0;
}

// From |x| = 10 upward the terms still grow, or have shrunk by less than a factor 1e-9, when k
// reaches 199, so the sum cannot settle and the series ends at its limit. The solves value far
// out of the money often enough that skipping those 99 terms matters.
constexpr double kSeriesNeverSettles = 10.0;

}  // namespace

std::int64_t WholeDaysToExpiry(CTime expiry, CTime today) {
    return (expiry - today).GetTotalSeconds() / kOneDay.GetTotalSeconds();
}

double YearsToExpiry(CTime expiry, CTime today) {
    const double years = static_cast<double>(WholeDaysToExpiry(expiry, today)) * kYearsPerDay;
    return years < 0 ? 0.0 : years;
}

// N(x) = 1/2 + phi(x) * (x + x^3/3 + x^5/(3*5) + ...), summed until a term no longer changes
// the sum. The series overshoots [0, 1] by a few units in the last place for |x| near 8.5;
// the result is clamped so callers can rely on the range.
double NormalCdf(double x) {
    const double x2 = x * x;
    const double t = x * std::exp(-x2 / 2) / std::sqrt(kTwoPi);
    if (t == 0 || std::isnan(t)) {
        return x == 0 ? 0.5 : NormalCdfLimit(x);
    }
    if (std::fabs(x) >= kSeriesNeverSettles) {
        return NormalCdfLimit(x);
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
    return NormalCdfLimit(x);
}

double WarrantValue(double volatility, double stockPrice, std::int32_t kind, double strikePrice,
                    double ratio, double interestRate, double dividend, CTime expiry, CTime today) {
    const double S = stockPrice >= kStockPriceFloor ? stockPrice : kStockPriceFloor;
    const double K = strikePrice;
    double T = YearsToExpiry(expiry, today);
    if (T == 0) {
        T = kMinimumYears;
    }
    const double v = volatility * 0.01;
    const double r = interestRate * 0.01;
    const double q = dividend * 0.01;
    const double sigmaRootT = v * std::sqrt(T);
    if (sigmaRootT <= 0 || K <= 0) {
        return 0.0;
    }
    const double logMoneyness = std::log(S / K);
    const double d1 = (logMoneyness + (r - q + v * v / 2) * T) / sigmaRootT;
    const double d2 = (logMoneyness + (r - q - v * v / 2) * T) / sigmaRootT;
    const double forward = S * std::exp(-q * T);
    const double discountedStrike = K * std::exp(-r * T);
    if (kind == 0) {
        return ratio * (forward * NormalCdf(d1) - discountedStrike * NormalCdf(d2));
    }
    return ratio * (discountedStrike * NormalCdf(-d2) - forward * NormalCdf(-d1));
}
