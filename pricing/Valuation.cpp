#include "Valuation.h"

#include <algorithm>
#include <array>
#include <cmath>

// POTERIMA_PORTABLE_SERIES builds the form used where SSE2 is missing, so a test can hold it to
// the same bits.
#if defined(__SSE2__) && !defined(POTERIMA_PORTABLE_SERIES)
#define POTERIMA_SSE2_SERIES 1
#include <emmintrin.h>
#endif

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


// The last k of the series, and how many terms are summed between two settle tests (99 terms,
// k = 3 to 199, are 33 blocks of 3).
constexpr int kLastK = 199;
constexpr int kTermsPerSettleTest = 3;

struct SeriesLanes {
    std::array<double, 2> sum;
    std::array<bool, 2> settled;
};

#if defined(POTERIMA_SSE2_SERIES)
// Two lanes in one SSE2 register (baseline on x86_64).
struct Lanes {
    __m128d v;
};
inline Lanes MakeLanes(double a, double b) { return {_mm_set_pd(b, a)}; }
inline Lanes Broadcast(double x) { return {_mm_set1_pd(x)}; }
inline Lanes operator*(Lanes p, Lanes q) { return {_mm_mul_pd(p.v, q.v)}; }
inline Lanes operator/(Lanes p, Lanes q) { return {_mm_div_pd(p.v, q.v)}; }
inline Lanes operator+(Lanes p, Lanes q) { return {_mm_add_pd(p.v, q.v)}; }
// Bit i set where lane i of p equals lane i of q.
inline int EqualLanes(Lanes p, Lanes q) { return _mm_movemask_pd(_mm_cmpeq_pd(p.v, q.v)); }
// p with the lanes whose bit is set in mask cleared to +0.
inline Lanes ClearLanes(Lanes p, int mask) {
    const __m128d keep = _mm_castsi128_pd(_mm_set_epi64x(mask & 2 ? 0 : -1, mask & 1 ? 0 : -1));
    return {_mm_and_pd(p.v, keep)};
}
inline double Lane(Lanes p, int lane) {
    alignas(16) double out[2];
    _mm_store_pd(out, p.v);
    return out[lane];
}
#else
// The same operations lane by lane: IEEE arithmetic gives the same bits.
struct Lanes {
    double v[2];
};
inline Lanes MakeLanes(double a, double b) { return {{a, b}}; }
inline Lanes Broadcast(double x) { return {{x, x}}; }
inline Lanes operator*(Lanes p, Lanes q) { return {{p.v[0] * q.v[0], p.v[1] * q.v[1]}}; }
inline Lanes operator/(Lanes p, Lanes q) { return {{p.v[0] / q.v[0], p.v[1] / q.v[1]}}; }
inline Lanes operator+(Lanes p, Lanes q) { return {{p.v[0] + q.v[0], p.v[1] + q.v[1]}}; }
inline int EqualLanes(Lanes p, Lanes q) {
    return (p.v[0] == q.v[0] ? 1 : 0) | (p.v[1] == q.v[1] ? 2 : 0);
}
inline Lanes ClearLanes(Lanes p, int mask) {
    return {{mask & 1 ? 0.0 : p.v[0], mask & 2 ? 0.0 : p.v[1]}};
}
inline double Lane(Lanes p, int lane) { return p.v[lane]; }
#endif

// Sums t + t x2/3 + t x2^2/(3*5) + ... for both lanes, each term the one before times x2 / k,
// until both sums have settled or k has passed 199. A lane starting with term 0 is settled.
SeriesLanes SumSeries(std::array<double, 2> x2, std::array<double, 2> t) {
    const Lanes squares = MakeLanes(x2[0], x2[1]);
    Lanes term = MakeLanes(t[0], t[1]);
    Lanes sum = term;
    int settled = 0;
    for (int k = 3; k <= kLastK && settled != 3; k += 2 * kTermsPerSettleTest) {
        Lanes before = sum;
        for (int j = 0; j < kTermsPerSettleTest; ++j) {
            term = term * (squares / Broadcast(k + 2 * j));
            before = sum;
            sum = sum + term;
        }
        settled |= EqualLanes(sum, before);
        term = ClearLanes(term, settled);
    }
    return {{Lane(sum, 0), Lane(sum, 1)}, {(settled & 1) != 0, (settled & 2) != 0}};
}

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
    return NormalCdfPair(x, 0.0)[0];
}

// Both series run side by side, one lane each, and the settle test is made once every few
// terms. That gives the same bits as summing each series alone and stopping at the first term
// that leaves the sum unchanged: a term can only leave the sum unchanged once the terms shrink
// (while they grow, the latest is at least 1/99 of the sum), and every later term is smaller
// still, so the sum stays as it settled. A settled lane's term is cleared so that it never
// sinks into slow subnormal arithmetic while the other lane goes on.
std::array<double, 2> NormalCdfPair(double a, double b) {
    std::array<double, 2> result{};
    std::array<double, 2> start{};
    std::array<double, 2> squares{};
    bool needsSeries[2] = {false, false};
    const double xs[2] = {a, b};
    for (int lane = 0; lane < 2; ++lane) {
        const double x = xs[lane];
        const double t = x * std::exp(-(x * x) / 2) / std::sqrt(kTwoPi);
        if (t == 0 || std::isnan(t)) {
            result[lane] = x == 0 ? 0.5 : NormalCdfLimit(x);
        } else if (std::fabs(x) >= kSeriesNeverSettles) {
            result[lane] = NormalCdfLimit(x);
        } else {
            start[lane] = t;  // a lane without a series keeps a zero term: settled at once
            squares[lane] = x * x;
            needsSeries[lane] = true;
        }
    }
    if (!needsSeries[0] && !needsSeries[1]) {
        return result;
    }
    const SeriesLanes sums = SumSeries(squares, start);
    for (int lane = 0; lane < 2; ++lane) {
        if (needsSeries[lane]) {
            result[lane] = sums.settled[lane] ? std::clamp(sums.sum[lane] + 0.5, 0.0, 1.0)
                                              : NormalCdfLimit(xs[lane]);
        }
    }
    return result;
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
        const auto [n1, n2] = NormalCdfPair(d1, d2);
        return ratio * (forward * n1 - discountedStrike * n2);
    }
    const auto [n1, n2] = NormalCdfPair(-d1, -d2);
    return ratio * (discountedStrike * n2 - forward * n1);
}
