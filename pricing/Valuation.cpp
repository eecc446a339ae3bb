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
// Two lanes in one SSE2 register (baseline on x86_64), and a mask of lanes in another.
struct Lanes {
    __m128d v;
};
struct LaneMask {
    __m128d bits;  // all ones in a lane that is set
};
inline Lanes MakeLanes(double a, double b) {
    return {_mm_set_pd(b, a)};
}
inline Lanes Broadcast(double x) {
    return {_mm_set1_pd(x)};
}
inline Lanes operator*(Lanes p, Lanes q) {
    return {_mm_mul_pd(p.v, q.v)};
}
inline Lanes operator/(Lanes p, Lanes q) {
    return {_mm_div_pd(p.v, q.v)};
}
inline Lanes operator+(Lanes p, Lanes q) {
    return {_mm_add_pd(p.v, q.v)};
}
inline double Lane(Lanes p, int lane) {
    return lane == 0 ? _mm_cvtsd_f64(p.v) : _mm_cvtsd_f64(_mm_unpackhi_pd(p.v, p.v));
}
inline LaneMask NoLanes() {
    return {_mm_setzero_pd()};
}
inline LaneMask EqualLanes(Lanes p, Lanes q) {
    return {_mm_cmpeq_pd(p.v, q.v)};
}
inline LaneMask operator|(LaneMask m, LaneMask n) {
    return {_mm_or_pd(m.bits, n.bits)};
}
// p with the lanes set in m cleared to +0.
inline Lanes ClearLanes(LaneMask m, Lanes p) {
    return {_mm_andnot_pd(m.bits, p.v)};
}
inline bool BothSet(LaneMask m) {
    return _mm_movemask_pd(m.bits) == 3;
}
inline bool IsSet(LaneMask m, int lane) {
    return ((_mm_movemask_pd(m.bits) >> lane) & 1) != 0;
}
#else
// The same operations lane by lane: IEEE arithmetic gives the same bits.
struct Lanes {
    double v[2];
};
struct LaneMask {
    bool set[2];
};
inline Lanes MakeLanes(double a, double b) {
    return {{a, b}};
}
inline Lanes Broadcast(double x) {
    return {{x, x}};
}
inline Lanes operator*(Lanes p, Lanes q) {
    return {{p.v[0] * q.v[0], p.v[1] * q.v[1]}};
}
inline Lanes operator/(Lanes p, Lanes q) {
    return {{p.v[0] / q.v[0], p.v[1] / q.v[1]}};
}
inline Lanes operator+(Lanes p, Lanes q) {
    return {{p.v[0] + q.v[0], p.v[1] + q.v[1]}};
}
inline double Lane(Lanes p, int lane) {
    return p.v[lane];
}
inline LaneMask NoLanes() {
    return {{false, false}};
}
inline LaneMask EqualLanes(Lanes p, Lanes q) {
    return {{p.v[0] == q.v[0], p.v[1] == q.v[1]}};
}
inline LaneMask operator|(LaneMask m, LaneMask n) {
    return {{m.set[0] || n.set[0], m.set[1] || n.set[1]}};
}
inline Lanes ClearLanes(LaneMask m, Lanes p) {
    return {{m.set[0] ? 0.0 : p.v[0], m.set[1] ? 0.0 : p.v[1]}};
}
inline bool BothSet(LaneMask m) {
    return m.set[0] && m.set[1];
}
inline bool IsSet(LaneMask m, int lane) {
    return m.set[lane];
}
#endif

// Sums t + t x2/3 + t x2^2/(3*5) + ... for both lanes, each term the one before times x2 / k,
// until both sums have settled or k has passed 199. A lane starting with term 0 is settled.
// A lane found settled has its term cleared one block later, which keeps the test off the
// chain of multiplications.
SeriesLanes SumSeries(std::array<double, 2> x2, std::array<double, 2> t) {
    const Lanes squares = MakeLanes(x2[0], x2[1]);
    Lanes term = MakeLanes(t[0], t[1]);
    Lanes sum = term;
    LaneMask settled = NoLanes();
    for (int block = 0; block < (kLastK - 1) / 2 / kTermsPerSettleTest; ++block) {
        Lanes before = sum;
        for (int j = 0; j < kTermsPerSettleTest; ++j) {
            const int k = 3 + 2 * (kTermsPerSettleTest * block + j);
            term = term * (squares / Broadcast(k));
            before = sum;
            sum = sum + term;
        }
        const LaneMask settledBefore = settled;
        settled = settled | EqualLanes(sum, before);
        if (BothSet(settled)) {
            break;
        }
        term = ClearLanes(settledBefore, term);
    }
    return {{Lane(sum, 0), Lane(sum, 1)}, {IsSet(settled, 0), IsSet(settled, 1)}};
}

// Each lane's first term and the square of its argument, or its result where no series is
// needed.
struct SeriesStart {
    std::array<double, 2> x;
    std::array<double, 2> result;
    std::array<double, 2> term;
    std::array<double, 2> squares;
    bool needsSeries[2];
};

// The exponentials of both lanes; a caller can do other work before finishing the series.
SeriesStart StartNormalCdfPair(double a, double b) {
    SeriesStart s{{a, b}, {}, {}, {}, {false, false}};
    for (int lane = 0; lane < 2; ++lane) {
        const double x = s.x[lane];
        if (x ==
            0) {  // t is 0: the series is not needed (and NormalCdf's spare lane costs nothing)
            s.result[lane] = 0.5;
            continue;
        }
        const double t = x * std::exp(-(x * x) / 2) / std::sqrt(kTwoPi);
        if (t == 0 || std::isnan(t)) {
            s.result[lane] = x == 0 ? 0.5 : NormalCdfLimit(x);
        } else if (std::fabs(x) >= kSeriesNeverSettles) {
            s.result[lane] = NormalCdfLimit(x);
        } else {
            s.term[lane] = t;
            s.squares[lane] = x * x;
            s.needsSeries[lane] = true;
        }
    }
    return s;
}

// Both series run side by side, one lane each, and the settle test is made once every few
// terms. That gives the same bits as summing each series alone and stopping at the first term
// that leaves the sum unchanged: a term can only leave the sum unchanged once the terms shrink
// (while they grow, the latest is at least 1/99 of the sum), and every later term is smaller
// still, so the sum stays as it settled. A settled lane's term is cleared so that it never
// sinks into slow subnormal arithmetic while the other lane goes on.
std::array<double, 2> FinishNormalCdfPair(const SeriesStart& s) {
    std::array<double, 2> result = s.result;
    if (!s.needsSeries[0] && !s.needsSeries[1]) {
        return result;
    }
    const SeriesLanes sums = SumSeries(s.squares, s.term);
    for (int lane = 0; lane < 2; ++lane) {
        if (s.needsSeries[lane]) {
            result[lane] = sums.settled[lane] ? std::clamp(sums.sum[lane] + 0.5, 0.0, 1.0)
                                              : NormalCdfLimit(s.x[lane]);
        }
    }
    return result;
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

std::array<double, 2> NormalCdfPair(double a, double b) {
    return FinishNormalCdfPair(StartNormalCdfPair(a, b));
}

WarrantModel::WarrantModel(std::int32_t kind, double strikePrice, double ratio, double interestRate,
                           double dividend, CTime expiry, CTime today)
    : m_Kind(kind),
      m_StrikePrice(strikePrice),
      m_Ratio(ratio),
      m_Rate(interestRate * 0.01),
      m_Yield(dividend * 0.01) {
    m_Years = YearsToExpiry(expiry, today);
    if (m_Years == 0) {
        m_Years = kMinimumYears;
    }
    m_RootYears = std::sqrt(m_Years);
}

WarrantModel::Discounts WarrantModel::FreshDiscounts() const {
    return {std::exp(-m_Yield * m_Years), std::exp(-m_Rate * m_Years)};
}

// The one formula of the model. Discount factors worked out here are computed after the series
// have been started, so that they are done while the series run.
double WarrantModel::ValueWith(double volatility, double stockPrice, const Discounts* known) const {
    const double S = stockPrice >= kStockPriceFloor ? stockPrice : kStockPriceFloor;
    const double K = m_StrikePrice;
    const double T = m_Years;
    const double v = volatility * 0.01;
    const double r = m_Rate;
    const double q = m_Yield;
    const double sigmaRootT = v * m_RootYears;
    if (sigmaRootT <= 0 || K <= 0) {
        return 0.0;
    }
    const double logMoneyness = std::log(S / K);
    const double d1 = (logMoneyness + (r - q + v * v / 2) * T) / sigmaRootT;
    const double d2 = (logMoneyness + (r - q - v * v / 2) * T) / sigmaRootT;
    const SeriesStart start =
        m_Kind == 0 ? StartNormalCdfPair(d1, d2) : StartNormalCdfPair(-d1, -d2);
    const auto [yieldDiscount, rateDiscount] = known ? *known : FreshDiscounts();
    const double forward = S * yieldDiscount;
    const double discountedStrike = K * rateDiscount;
    const auto [n1, n2] = FinishNormalCdfPair(start);
    if (m_Kind == 0) {
        return m_Ratio * (forward * n1 - discountedStrike * n2);
    }
    return m_Ratio * (discountedStrike * n2 - forward * n1);
}

double WarrantModel::Value(double volatility, double stockPrice) const {
    if (!m_Discounts) {
        m_Discounts = FreshDiscounts();
    }
    return ValueWith(volatility, stockPrice, &*m_Discounts);
}

double WarrantModel::ValueOnce(double volatility, double stockPrice) const {
    return ValueWith(volatility, stockPrice, nullptr);
}

double WarrantValue(double volatility, double stockPrice, std::int32_t kind, double strikePrice,
                    double ratio, double interestRate, double dividend, CTime expiry, CTime today) {
    return WarrantModel(kind, strikePrice, ratio, interestRate, dividend, expiry, today)
        .ValueOnce(volatility, stockPrice);
}
