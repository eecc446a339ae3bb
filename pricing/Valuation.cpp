#include "Valuation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "ExpLog.h"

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
// p: two doubles on a 16-byte boundary.
inline Lanes LanePair(const double* p) {
    return {_mm_load_pd(p)};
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
inline Lanes LanePair(const double* p) {
    return {{p[0], p[1]}};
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
inline bool IsSet(LaneMask m, int lane) {
    return m.set[lane];
}
#endif

constexpr int kBlocks = (kLastK - 1) / 2 / kTermsPerSettleTest;

// The odd k of the series, 3 to 199, each twice (one per lane), read where a conversion of the
// loop's count to double would cost three instructions a term.
struct OddDivisors {
    alignas(16) double k[2 * kBlocks * kTermsPerSettleTest];
};
constexpr OddDivisors MakeOddDivisors() {
    OddDivisors d{};
    for (int i = 0; i < kBlocks * kTermsPerSettleTest; ++i) {
        d.k[2 * i] = d.k[2 * i + 1] = 3 + 2 * i;
    }
    return d;
}
constexpr OddDivisors kOddDivisors = MakeOddDivisors();

// The running state of both series.
struct SeriesState {
    Lanes squares;
    Lanes term;
    Lanes sum;
    LaneMask settled;
    LaneMask settledLastTest;
};

// The terms of one block, each the one before times x2 / k, and the settle test after
// them. A lane found settled has the first factor of the block after next cleared: that mask is
// long known when the factor is needed, so neither the test nor the clearing lengthens the
// chains of multiplications and additions, which are what a valuation waits for.
inline void SumBlock(SeriesState& s, int block) {
    Lanes before = s.sum;
    for (int j = 0; j < kTermsPerSettleTest; ++j) {
        Lanes factor = s.squares / LanePair(&kOddDivisors.k[2 * (kTermsPerSettleTest * block + j)]);
        if (j == 0) {
            factor = ClearLanes(s.settledLastTest, factor);
        }
        s.term = s.term * factor;
        before = s.sum;
        s.sum = s.sum + s.term;
    }
    s.settledLastTest = s.settled;
    s.settled = s.settled | EqualLanes(s.sum, before);
}

// How many blocks the series of x sums before its settle test finds it settled (kBlocks when
// it never settles), summed term by term.
int BlocksToSettle(double x) {
    const double x2 = x * x;
    const double t = x * CorrectlyRoundedExp(-x2 / 2) / std::sqrt(kTwoPi);
    double term = t;
    double sum = t;
    for (int i = 0; i < kBlocks * kTermsPerSettleTest; ++i) {
        term = term * (x2 / (3 + 2 * i));
        const double next = sum + term;
        if (next == sum) {
            return i / kTermsPerSettleTest + 1;
        }
        sum = next;
    }
    return kBlocks;
}

// The blocks needed grow with |x|; a sixteenth per bin keeps the most over a bin at most one
// block above the least.
constexpr int kBinsPerUnit = 16;
constexpr int kPredictionBins = static_cast<int>(kSeriesNeverSettles) * kBinsPerUnit;
constexpr int kSamplesPerBin = 8;

using BlockPrediction = std::array<std::uint8_t, kPredictionBins>;

// The most blocks any of a few arguments across each bin needs, from its upper end down.
[[gnu::noinline, gnu::cold]] BlockPrediction PredictBlocks() {
    BlockPrediction blocks{};
    for (int bin = 0; bin < kPredictionBins; ++bin) {
        int most = 0;
        for (int sample = 0; sample < kSamplesPerBin; ++sample) {
            const double x =
                (bin + 1.0 - static_cast<double>(sample) / kSamplesPerBin) / kBinsPerUnit;
            most = std::max(most, BlocksToSettle(x));
        }
        blocks[bin] = static_cast<std::uint8_t>(most);
    }
    return blocks;
}

// x: an argument whose series is summed, |x| < 10. The table is worked out at the first call,
// so that no valuation can read it before it is filled; it runs every block an argument needs
// (no argument of a bin has been found to need more than its samples: see SeriesBitsTest).
[[gnu::always_inline]] inline int PredictedBlocks(double x) {
    static const BlockPrediction predicted = PredictBlocks();
    return predicted[static_cast<int>(std::fabs(x) * kBinsPerUnit)];
}

// Sums t + t x2/3 + t x2^2/(3*5) + ... for both lanes, over the blocks both are predicted to
// need (every block, to k = 199, where a series never settles). A lane starting with term 0 is
// settled. The loop's count is known long before the sums are: leaving it is mispredicted about
// once a valuation, but resolved while the chains still run, where a test on the sums would
// only be resolved after them. Blocks run past a lane's settling leave its sum as it is.
// Inlined so that the sums stay in registers: returned through memory, they would wait on a
// store.
[[gnu::always_inline]] inline SeriesLanes SumSeries(Lanes squares, Lanes term, int predicted) {
    SeriesState s{squares, term, term, NoLanes(), NoLanes()};
    for (int block = 0; block < predicted; ++block) {
        SumBlock(s, block);
    }
    return {{Lane(s.sum, 0), Lane(s.sum, 1)}, {IsSet(s.settled, 0), IsSet(s.settled, 1)}};
}

// One argument's first term, square and predicted blocks (at least 1), or its result where no
// series is needed (then term, square and blocks are 0, which keeps its lane settled from the
// start).
struct LaneStart {
    double result = 0;
    double term = 0;
    double square = 0;
    int blocks = 0;
};

// Tested in the order of how often a valuation meets the cases: nearly every argument needs its
// series; beyond 10 (also not a number, and infinite) the series is never needed, and neither is
// the exponential; 0 is exact. The first term is 0 only below about 1e-323, where the
// exponential is 1: that is tested last, as the plain series tests it first.
// exponential: e^(-x^2/2) where the series is needed.
[[gnu::always_inline]] inline LaneStart StartLane(double x, double exponential) {
    if (!(std::fabs(x) < kSeriesNeverSettles)) [[unlikely]] {
        return {NormalCdfLimit(x)};
    }
    if (x == 0) [[unlikely]] {
        return {0.5};
    }
    const double t = x * exponential / std::sqrt(kTwoPi);
    if (t == 0) [[unlikely]] {
        return {NormalCdfLimit(x)};
    }
    return {0, t, x * x, PredictedBlocks(x)};
}

// -x^2/2 where x's series is needed, else -1 (any argument the exponential's fast path takes).
[[gnu::always_inline]] inline double SeriesExponent(double x) {
    return std::fabs(x) < kSeriesNeverSettles && x != 0 ? -(x * x) / 2 : -1.0;
}

// Both lanes' exponentials at once. A lane that needs none takes e^-1, which the exponential's
// fast path gives at no extra cost beside the other lane's.
[[gnu::always_inline]] inline std::array<LaneStart, 2> StartLanes(double a, double b) {
    const auto [ea, eb] = CorrectlyRoundedExpPair(SeriesExponent(a), SeriesExponent(b));
    return {StartLane(a, ea), StartLane(b, eb)};
}

// Both series run side by side, one lane each, and the settle test is made once every few
// terms. That gives the same bits as summing each series alone and stopping at the first term
// that leaves the sum unchanged: a term can only leave the sum unchanged once the terms shrink
// (while they grow, the latest is at least 1/99 of the sum), and every later term is smaller
// still, so the sum stays as it settled. A settled lane's terms are cleared so that they never
// sink into slow subnormal arithmetic while the other lane goes on. The first terms and squares
// are packed from registers, never through memory written lane by lane (a wide load of two
// narrow stores stalls).
[[gnu::always_inline]] inline std::array<double, 2> NormalCdfOfLanes(double a,
                                                                     const LaneStart& first,
                                                                     double b,
                                                                     const LaneStart& second) {
    const int blocks = std::max(first.blocks, second.blocks);
    if (blocks == 0) [[unlikely]] {
        return {first.result, second.result};
    }
    const SeriesLanes sums = SumSeries(MakeLanes(first.square, second.square),
                                       MakeLanes(first.term, second.term), blocks);
    const auto finish = [&sums](int lane, double x, const LaneStart& start) {
        if (start.blocks == 0) {
            return start.result;
        }
        if (sums.settled[lane]) [[likely]] {
            return std::clamp(sums.sum[lane] + 0.5, 0.0, 1.0);
        }
        return NormalCdfLimit(x);
    };
    return {finish(0, a, first), finish(1, b, second)};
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
    // One exponential: the pair costs more than one call where a lane is idle.
    const LaneStart first = StartLane(x, CorrectlyRoundedExp(SeriesExponent(x)));
    return NormalCdfOfLanes(x, first, 0.0, StartLane(0.0, 1.0))[0];
}

std::array<double, 2> NormalCdfPair(double a, double b) {
    const auto [first, second] = StartLanes(a, b);
    return NormalCdfOfLanes(a, first, b, second);
}

WarrantModel::WarrantModel(WarrantKind kind, double strikePrice, double ratio, double interestRate,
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

// e^(-x) for both discount exponents; an exponent that is 0 (no interest, no dividend) gives 1
// exactly, and equal exponents share one exponential: the bits exp gives either way.
WarrantModel::Discounts WarrantModel::FreshDiscounts() const {
    const double yieldExponent = -m_Yield * m_Years;
    const double rateExponent = -m_Rate * m_Years;
    if (yieldExponent != 0 && rateExponent != 0 && rateExponent != yieldExponent) [[likely]] {
        const auto [yieldDiscount, rateDiscount] =
            CorrectlyRoundedExpPair(yieldExponent, rateExponent);
        return {yieldDiscount, rateDiscount};
    }
    const auto discount = [](double exponent) {
        return exponent == 0 ? 1.0 : CorrectlyRoundedExp(exponent);
    };
    const double yieldDiscount = discount(yieldExponent);
    if (rateExponent == yieldExponent) {
        return {yieldDiscount, yieldDiscount};
    }
    return {yieldDiscount, discount(rateExponent)};
}

namespace {

// x with its sign bit flipped where flip has it set: the bits of -x, without a branch.
double FlipSign(double x, std::uint64_t flip) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ flip);
}

// first where pick, else second; both are computed, so nothing waits on a guess of the kind.
double Pick(bool pick, double first, double second) {
    const std::uint64_t mask = -static_cast<std::uint64_t>(pick);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(first) & mask) |
                                 (std::bit_cast<std::uint64_t>(second) & ~mask));
}

}  // namespace

// The one formula of the model. A book mixes calls and puts at random, so the kind picks its
// arguments and terms by masks rather than by branches that would often be guessed wrong.
// Discount factors worked out here are computed after the series have been started, so that
// they are done while the series run.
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
    const double logMoneyness = CorrectlyRoundedLog(S / K);
    const double d1 = (logMoneyness + (r - q + v * v / 2) * T) / sigmaRootT;
    const double d2 = (logMoneyness + (r - q - v * v / 2) * T) / sigmaRootT;
    // A call takes N(d1) and N(d2), a put N(-d1) and N(-d2).
    const bool call = IsCall(m_Kind);
    const std::uint64_t flip = call ? 0 : std::uint64_t{1} << 63;
    const double x1 = FlipSign(d1, flip);
    const double x2 = FlipSign(d2, flip);
    const auto [first, second] = StartLanes(x1, x2);
    const auto [yieldDiscount, rateDiscount] = known ? *known : FreshDiscounts();
    const double discountedStock = S * yieldDiscount;  // S e^(-qT)
    const double discountedStrike = K * rateDiscount;
    const auto [n1, n2] = NormalCdfOfLanes(x1, first, x2, second);
    const double stockTerm = discountedStock * n1;
    const double strikeTerm = discountedStrike * n2;
    // call: ratio (S e^(-qT) N(d1) - K e^(-rT) N(d2))
    // put:  ratio (K e^(-rT) N(-d2) - S e^(-qT) N(-d1))
    return m_Ratio * (Pick(call, stockTerm, strikeTerm) - Pick(call, strikeTerm, stockTerm));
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

double RememberedShareValues::operator()(double stockPrice) const {
    const auto bits = std::bit_cast<std::uint64_t>(stockPrice);
    for (int i = 0; i < m_Count; ++i) {
        if (m_StockBits[static_cast<std::size_t>(i)] == bits) {
            return m_Values[static_cast<std::size_t>(i)];
        }
    }
    const double value = m_Model.Value(m_Volatility, stockPrice);
    if (m_Count < kRemembered) {
        m_StockBits[static_cast<std::size_t>(m_Count)] = bits;
        m_Values[static_cast<std::size_t>(m_Count)] = value;
        ++m_Count;
    }
    return value;
}

double WarrantValue(double volatility, double stockPrice, WarrantKind kind, double strikePrice,
                    double ratio, double interestRate, double dividend, CTime expiry, CTime today) {
    return WarrantModel(kind, strikePrice, ratio, interestRate, dividend, expiry, today)
        .ValueOnce(volatility, stockPrice);
}
