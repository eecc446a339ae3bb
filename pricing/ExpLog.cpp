#include "ExpLog.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ExpLogTables.h"

// As in Valuation.cpp: POTERIMA_PORTABLE_SERIES builds the form used where SSE2 is missing.
#if defined(__SSE2__) && !defined(POTERIMA_PORTABLE_SERIES)
#define POTERIMA_SSE2_EXP_PAIR 1
#include <emmintrin.h>
#endif

// Both functions reduce the argument with a table, evaluate a short polynomial in double
// precision carrying its leading error-free parts, and round only if the error bound of that
// path cannot straddle a rounding boundary (Ziv's test). Otherwise a double-double evaluation
// decides. The bounds below are at least twice the sums of the worst cases of every rounding
// step; a test holds the fast paths' measured error to half of them.

namespace {

using explog_tables::DoubleDouble;
using explog_tables::ExpEntry;
using explog_tables::kExp2ByJ;
using explog_tables::kExpSeries;
using explog_tables::kInvLn2By512;
using explog_tables::kLn2;
using explog_tables::kLn2By512;
using explog_tables::kLog1pSeries;
using explog_tables::kLogPieces;
using explog_tables::LogPiece;

constexpr double kExpFastError = 0x1p-61;
// log's bound has a part relative to the result and a part in r^2 (the rounding of the series
// beyond r, which beside 1 is most of the result's error).
constexpr double kLogFastError = 0x1p-64;
constexpr double kLogFastSquareError = 0x1p-50;
constexpr double kSlowError = 0x1p-96;
// Near 1 the few terms of the series are summed to within 2^-150 (exp) and 2^-140 (log) of the
// result: inputs such as 1 - 2^-52 put log's value within 2^-106 of a rounding boundary.
constexpr double kNearOne = 0x1p-40;
constexpr double kNearOneExpError = 0x1p-150;
constexpr double kNearOneLogError = 0x1p-140;

// Error-free transformations (Knuth, Dekker): exact under round-to-nearest without contraction.
[[gnu::always_inline]] inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// |a| >= |b|, or a == 0.
[[gnu::always_inline]] inline DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

[[gnu::always_inline]] inline DoubleDouble Split(double a) {
    constexpr double kSplitter = 0x1p27 + 1;
    const double c = kSplitter * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

[[gnu::always_inline]] inline DoubleDouble TwoProduct(double a, double b) {
    const double p = a * b;
    const auto [ah, al] = Split(a);
    const auto [bh, bl] = Split(b);
    return {p, (((ah * bh - p) + ah * bl) + al * bh) + al * bl};
}

DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
    DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    s = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(s.hi, s.lo + t.lo);
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// 2^n for a normal n (-1022 to 1023).
double PowerOfTwo(int n) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// hi + lo rounded, where the exact value is within err of it; false when the two ends of that
// interval round apart. Rounding is monotonic, so equal ends decide every value between, hi + lo
// itself among them (its one addition is all the result waits for).
[[gnu::always_inline]] inline bool RoundIfSure(DoubleDouble v, double err, double& rounded) {
    const double up = v.hi + (v.lo + err);
    const double down = v.hi + (v.lo - err);
    rounded = v.hi + v.lo;
    return up == down;
}

// a + rest rounded, where rest is known to within err, err far below an ulp of rest.hi. The
// ends of the error interval cannot be added in double precision here, as the test above does:
// the part of the sum past a's last bit is compared with half an ulp on either side instead.
bool RoundSumIfSure(double a, DoubleDouble rest, double err, double& rounded) {
    const DoubleDouble head = TwoSum(a, rest.hi);
    const DoubleDouble tail = TwoSum(head.lo, rest.lo);
    const double h = head.hi;
    rounded = h;
    const double sign = h < 0 ? -1 : 1;
    const auto bits = std::bit_cast<std::uint64_t>(h);
    const double larger = std::bit_cast<double>(bits + 1);
    const double smaller = std::bit_cast<double>(bits - 1);
    const double halfUp = sign * (larger - h) / 2;
    const double halfDown = sign * (h - smaller) / 2;
    const double past = sign * tail.hi;  // what lies past h, as a magnitude
    const double beyond = sign * tail.lo;
    if (past > halfUp || (past == halfUp && beyond - err > 0)) {
        rounded = larger;
        return true;
    }
    if (past < -halfDown || (past == -halfDown && beyond + err < 0)) {
        rounded = smaller;
        return true;
    }
    if (past == halfUp) {
        return beyond + err < 0;
    }
    if (past == -halfDown) {
        return beyond - err > 0;
    }
    return true;
}

// (hi + lo) 2^m rounded, hi + lo in [0.99, 2.01], |lo| < |hi|. Below the normal range the rounding
// is to the subnormal grid: adding C = 2^(-1022-m), whose ulp is that grid scaled by 2^-m, rounds
// there directly, with no second rounding when the result is scaled down.
bool ScaleIfSure(DoubleDouble sum, double err, int m, double& rounded) {
    const DoubleDouble v = FastTwoSum(sum.hi, sum.lo);  // the fast path leaves lo unnormalised
    if (m > -1022 || (m == -1022 && v.hi >= 1)) {
        double r = 0;
        const bool sure = RoundIfSure(v, err, r);
        rounded = m > 0 ? r * PowerOfTwo(m - 1) * 2 : r * PowerOfTwo(m);
        return sure;
    }
    const double c = PowerOfTwo(-1022 - m);
    const DoubleDouble shifted = TwoSum(c, v.hi);
    const double up = shifted.hi + (shifted.lo + (v.lo + err));
    const double down = shifted.hi + (shifted.lo + (v.lo - err));
    rounded = (up - c) * PowerOfTwo(m + 1000) * PowerOfTwo(-1000);
    return up == down;
}

// x = (512 m + j) ln2/512 + (rh + rl), |rh + rl| <= ln2/1024 (a little more where the product
// picking k rounds); k ln2/512 is taken in three parts, the first two exact times k. Where
// rh - k C2 loses the ordering the two-sum needs, r is below 2^-30 and the error below 2^-82.
struct ExpReduction {
    int m;
    int j;
    double rh;
    double rl;
};

[[gnu::always_inline]] inline ExpReduction ReduceForExp(double x) {
    constexpr double kShift = 0x1.8p52;
    const double kd = (x * kInvLn2By512 + kShift) - kShift;
    const auto k = static_cast<std::int64_t>(kd);
    const double high = x - kd * kLn2By512[0];
    const double second = kd * kLn2By512[1];
    const DoubleDouble r = FastTwoSum(high, -second);
    return {static_cast<int>(k >> 9), static_cast<int>(k & 511), r.hi, r.lo - kd * kLn2By512[2]};
}

// 2^(j/512) e^r in double precision as T + small, small = T r + T (c (1 + r) + r^2/2 + ... +
// r^5/120) with T (1 + c) the table's value (the next term is below 2^-72). The rounding of
// T r, at most 2^-63.5 of the result, that of the sum it joins and the rounding test's own
// addition to small make most of the error. The polynomial is evaluated in pairs of terms, as
// its chain of roundings is the valuation's critical path.
[[gnu::always_inline]] inline DoubleDouble FastExpOfReduced(const ExpReduction& x) {
    const double r = x.rh;
    const double square = r * r;
    const double low = 0.5 + r * (1.0 / 6);
    const double high = 1.0 / 24 + r * (1.0 / 120);
    const ExpEntry t = kExp2ByJ[x.j];
    const double tail = ((x.rl + t.correction * (1 + r)) + square * low) + (square * square) * high;
    return {t.value, t.value * r + t.value * tail};
}

// The same in double-double: the series to r^8/8! (the next term is below 2^-112).
DoubleDouble SlowExpOfReduced(const ExpReduction& x) {
    const DoubleDouble r = TwoSum(x.rh, x.rl);
    DoubleDouble p = kExpSeries[8];
    for (int n = 7; n >= 0; --n) {
        p = Add(Multiply(p, r), kExpSeries[n]);
    }
    const ExpEntry t = kExp2ByJ[x.j];
    return Multiply(p, FastTwoSum(t.value, t.value * t.correction));
}

// 1 + x + x^2/2 + x^3/6 for 2^-54 <= |x| < 2^-40 (the next term is below 2^-164), the first
// three exact.
bool NearOneExp(double x, double& rounded) {
    const DoubleDouble one = TwoSum(1, x);
    const DoubleDouble square = TwoProduct(x, x);
    DoubleDouble rest = Add({one.lo, 0}, {0.5 * square.hi, 0.5 * square.lo});
    rest = Add(rest, {x * square.hi / 6, 0});
    return RoundSumIfSure(one.hi, rest, kNearOneExpError, rounded);
}

// The ends of the range (results near overflow or subnormal), and what the fast path leaves.
[[gnu::noinline, gnu::cold]] double ExpBeyondFastPath(double x, const ExpReduction& reduced,
                                                      ExpLogPath* path) {
    double result = 0;
    const DoubleDouble fast = FastExpOfReduced(reduced);
    bool sure = ScaleIfSure(fast, kExpFastError * fast.hi, reduced.m, result);
    ExpLogPath decidedBy = ExpLogPath::Fast;
    if (!sure) {
        if (std::fabs(x) < kNearOne) {
            sure = NearOneExp(x, result);
        } else {
            const DoubleDouble slow = SlowExpOfReduced(reduced);
            sure = ScaleIfSure(slow, kSlowError * slow.hi, reduced.m, result);
        }
        decidedBy = sure ? ExpLogPath::Slow : ExpLogPath::Unproven;
    }
    if (path) {
        *path = decidedBy;
    }
    return result;
}

[[gnu::noinline, gnu::cold]] double ExpOfSpecial(double x, ExpLogPath* path) {
    if (path) {
        *path = ExpLogPath::Special;
    }
    if (x != x) {
        return x + x;
    }
    if (std::fabs(x) < 1) {
        return 1 + x;  // within 2^-54 of 1, closer than the nearest rounding boundary
    }
    return x > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// One test of |x|'s bits for both ends: 2^-54 <= |x| < 708 takes the fast path.
[[gnu::always_inline]] inline bool InFastExpRange(double x) {
    constexpr auto kLeast = std::bit_cast<std::uint64_t>(0x1p-54);
    const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    return magnitude - kLeast < std::bit_cast<std::uint64_t>(708.0) - kLeast;
}

[[gnu::always_inline]] inline double ExpDecided(double x, ExpLogPath* path) {
    // e^709.79 is past the largest double by more than half an ulp; e^-745.14 is below half the
    // least subnormal; between those and 708 the results are rounded by ExpBeyondFastPath.
    if (!InFastExpRange(x)) [[unlikely]] {
        if (!(std::fabs(x) <= 709.79 || (x < 0 && x >= -745.14)) || std::fabs(x) < 1) {
            return ExpOfSpecial(x, path);
        }
        return ExpBeyondFastPath(x, ReduceForExp(x), path);
    }
    const ExpReduction reduced = ReduceForExp(x);
    const DoubleDouble fast = FastExpOfReduced(reduced);
    double rounded = 0;
    if (RoundIfSure(fast, kExpFastError * fast.hi, rounded)) [[likely]] {
        if (path) {
            *path = ExpLogPath::Fast;
        }
        // |x| <= 708 keeps the result normal: the scaling is an addition to the exponent.
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(rounded) +
                                     (static_cast<std::uint64_t>(reduced.m) << 52));
    }
    return ExpBeyondFastPath(x, reduced, path);
}

// x = 2^e z, z in [0.6875, 1.375), and z times the inverse of its piece's centre is
// 1 + rh + rl: z is split by its bits into 26 and 27 significant bits, each product with the
// 26-bit inverse is exact, and the first less 1 is exact as it is near 1. The sum of the two is
// exact beside 1 (where the inverse is 1) and within 2^-79 elsewhere.
struct LogReduction {
    int e;
    const LogPiece* piece;
    double rh;
    double rl;
};

// bits: those of a positive normal x, or of x 2^52 with 52 taken off its exponent field.
[[gnu::always_inline]] inline LogReduction ReduceForLog(std::uint64_t bits) {
    constexpr std::uint64_t kRangeStart = 0x3fe6000000000000;  // 0.6875
    const std::uint64_t offset = bits - kRangeStart;
    const LogPiece& piece = kLogPieces[(offset >> 45) & 127];
    const auto e = static_cast<int>(static_cast<std::int64_t>(offset) >> 52);
    const std::uint64_t zBits = bits - (offset & (std::uint64_t{0xfff} << 52));
    const double z = std::bit_cast<double>(zBits);
    const double zHigh = std::bit_cast<double>(zBits & ~((std::uint64_t{1} << 27) - 1));
    const DoubleDouble r = FastTwoSum(zHigh * piece.inverse - 1, (z - zHigh) * piece.inverse);
    return {e, &piece, r.hi, r.lo};
}

// e ln2 - log(inverse) + log(1 + r) in double precision as hi + lo, log(1 + r) - r to r^9/9
// (what is left is below 2^-66 of the result). The two leading sums are exact: e ln2's part is
// 0 or larger than -log(inverse), which is 0 or larger than r.
[[gnu::always_inline]] inline DoubleDouble FastLogOfReduced(const LogReduction& x) {
    const double r = x.rh;
    const double e = x.e;
    // -1/2 + r/3 - r^2/4 + ... + r^7/9 by pairs of terms (a shorter chain than Horner's).
    const double square = r * r;
    const double fourth = square * square;
    const double p0 = -0.5 + r * (1.0 / 3);
    const double p1 = -0.25 + r * (1.0 / 5);
    const double p2 = -1.0 / 6 + r * (1.0 / 7);
    const double p3 = -0.125 + r * (1.0 / 9);
    const double series = (square * p0 + fourth * p1) + fourth * (square * p2 + fourth * p3);
    const DoubleDouble a = FastTwoSum(e * kLn2[0], x.piece->logOfInverse.hi);
    const DoubleDouble b = FastTwoSum(a.hi, r);
    return {b.hi,
            ((a.lo + b.lo) + ((e * kLn2[1] + x.piece->logOfInverse.lo) + x.rl * (1 - r))) + series};
}

// The same in double-double: log(1 + r) to r^16/16 (what is left is below 2^-108 of it).
DoubleDouble SlowLogOfReduced(const LogReduction& x) {
    const DoubleDouble r{x.rh, x.rl};
    DoubleDouble p = kLog1pSeries[15];
    for (int n = 14; n >= 0; --n) {
        p = Add(Multiply(p, r), kLog1pSeries[n]);
    }
    const double e = x.e;
    DoubleDouble eLn2 = TwoSum(e * kLn2[0], e * kLn2[1]);
    eLn2 = FastTwoSum(eLn2.hi, eLn2.lo + e * kLn2[2]);
    return Add(Add(eLn2, x.piece->logOfInverse), Multiply(p, r));
}

// log(1 + r) = r - r^2/2 + r^3/3 - r^4/4 for |r| < 2^-40 (the next term is below 2^-162 r),
// r^2 exact and r^3/3 in double-double.
bool NearOneLog(double r, double& rounded) {
    const DoubleDouble square = TwoProduct(r, r);
    DoubleDouble cube = TwoProduct(r, square.hi);
    cube.lo += r * square.lo;
    const double third = cube.hi / 3;
    const DoubleDouble thrice = TwoProduct(third, 3);
    const DoubleDouble cubeByThree{third, (((cube.hi - thrice.hi) - thrice.lo) + cube.lo) / 3};
    DoubleDouble rest = Add({-0.5 * square.hi, -0.5 * square.lo}, cubeByThree);
    rest = Add(rest, {-0.25 * (square.hi * square.hi), 0});
    return RoundSumIfSure(r, rest, kNearOneLogError * std::fabs(r), rounded);
}

[[gnu::noinline, gnu::cold]] double LogBeyondFastPath(const LogReduction& reduced,
                                                      ExpLogPath* path) {
    double result = 0;
    bool sure = false;
    if (reduced.e == 0 && reduced.piece->inverse == 1 && std::fabs(reduced.rh) < kNearOne) {
        sure = NearOneLog(reduced.rh, result);
    } else {
        const DoubleDouble slow = SlowLogOfReduced(reduced);
        sure = RoundIfSure(slow, kSlowError * std::fabs(slow.hi), result);
    }
    if (path) {
        *path = sure ? ExpLogPath::Slow : ExpLogPath::Unproven;
    }
    return result;
}

// Zero, negative, infinite or not a number.
[[gnu::noinline, gnu::cold]] double LogOfSpecial(double x, ExpLogPath* path) {
    if (path) {
        *path = ExpLogPath::Special;
    }
    if (x == 0) {
        return -std::numeric_limits<double>::infinity();
    }
    if (x < 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return x + x;
}

[[gnu::always_inline]] inline double LogDecided(double x, ExpLogPath* path) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t kLeastNormal = 0x0010000000000000;
    constexpr std::uint64_t kInfinity = 0x7ff0000000000000;
    if (bits - kLeastNormal >= kInfinity - kLeastNormal) [[unlikely]] {
        if (!(x > 0 && x < std::numeric_limits<double>::infinity())) {
            return LogOfSpecial(x, path);
        }
        bits = std::bit_cast<std::uint64_t>(x * 0x1p52) - (std::uint64_t{52} << 52);
    }
    const LogReduction reduced = ReduceForLog(bits);
    const DoubleDouble fast = FastLogOfReduced(reduced);
    const double fastError =
        kLogFastError * std::fabs(fast.hi) + kLogFastSquareError * (reduced.rh * reduced.rh);
    double rounded = 0;
    if (RoundIfSure(fast, fastError, rounded)) [[likely]] {
        if (path) {
            *path = ExpLogPath::Fast;
        }
        return rounded;
    }
    return LogBeyondFastPath(reduced, path);
}

}  // namespace

double CorrectlyRoundedExp(double x) {
    return ExpDecided(x, nullptr);
}

double CorrectlyRoundedLog(double x) {
    return LogDecided(x, nullptr);
}

#if defined(POTERIMA_SSE2_EXP_PAIR)
// The fast path of ExpDecided, operation for operation, in two lanes; where either lane is out
// of its range or not sure, both are taken one by one. The exponent of 2 comes from the bits of
// x/ln2 * 512 + 1.5 * 2^52, whose low bits hold k: (k - j) << 43 is m << 52.
std::array<double, 2> CorrectlyRoundedExpPair(double a, double b) {
    if (!InFastExpRange(a) || !InFastExpRange(b)) [[unlikely]] {
        return {ExpDecided(a, nullptr), ExpDecided(b, nullptr)};
    }
    const auto all = [](double value) { return _mm_set1_pd(value); };
    const __m128d x = _mm_set_pd(b, a);
    const __m128d shift = all(0x1.8p52);
    const __m128d shifted = _mm_add_pd(_mm_mul_pd(x, all(kInvLn2By512)), shift);
    const __m128d kd = _mm_sub_pd(shifted, shift);
    const __m128i kBits = _mm_castpd_si128(shifted);
    const __m128i j = _mm_and_si128(kBits, _mm_set1_epi64x(511));
    const __m128d high = _mm_sub_pd(x, _mm_mul_pd(kd, all(kLn2By512[0])));
    const __m128d minusSecond = _mm_xor_pd(_mm_mul_pd(kd, all(kLn2By512[1])), all(-0.0));
    const __m128d r = _mm_add_pd(high, minusSecond);
    const __m128d rl =
        _mm_sub_pd(_mm_sub_pd(minusSecond, _mm_sub_pd(r, high)), _mm_mul_pd(kd, all(kLn2By512[2])));
    const __m128d square = _mm_mul_pd(r, r);
    const __m128d low = _mm_add_pd(all(0.5), _mm_mul_pd(r, all(1.0 / 6)));
    const __m128d highTerms = _mm_add_pd(all(1.0 / 24), _mm_mul_pd(r, all(1.0 / 120)));
    const __m128d entryA = _mm_loadu_pd(&kExp2ByJ[_mm_cvtsi128_si32(j)].value);
    const __m128d entryB = _mm_loadu_pd(&kExp2ByJ[_mm_cvtsi128_si32(_mm_srli_si128(j, 8))].value);
    const __m128d value = _mm_unpacklo_pd(entryA, entryB);
    const __m128d correction = _mm_unpackhi_pd(entryA, entryB);
    const __m128d tail =
        _mm_add_pd(_mm_add_pd(_mm_add_pd(rl, _mm_mul_pd(correction, _mm_add_pd(all(1), r))),
                              _mm_mul_pd(square, low)),
                   _mm_mul_pd(_mm_mul_pd(square, square), highTerms));
    const __m128d small = _mm_add_pd(_mm_mul_pd(value, r), _mm_mul_pd(value, tail));
    const __m128d err = _mm_mul_pd(all(kExpFastError), value);
    const __m128d up = _mm_add_pd(value, _mm_add_pd(small, err));
    const __m128d down = _mm_add_pd(value, _mm_sub_pd(small, err));
    if (_mm_movemask_pd(_mm_cmpeq_pd(up, down)) != 3) [[unlikely]] {
        return {ExpDecided(a, nullptr), ExpDecided(b, nullptr)};
    }
    const __m128i scale = _mm_slli_epi64(_mm_sub_epi64(kBits, j), 43);
    const __m128d result =
        _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(_mm_add_pd(value, small)), scale));
    return {_mm_cvtsd_f64(result), _mm_cvtsd_f64(_mm_unpackhi_pd(result, result))};
}
#else
std::array<double, 2> CorrectlyRoundedExpPair(double a, double b) {
    return {ExpDecided(a, nullptr), ExpDecided(b, nullptr)};
}
#endif

ExpLogPath ExpPathOf(double x) {
    ExpLogPath path = ExpLogPath::Special;
    ExpDecided(x, &path);
    return path;
}

ExpLogPath LogPathOf(double x) {
    ExpLogPath path = ExpLogPath::Special;
    LogDecided(x, &path);
    return path;
}

namespace {

// bound: relative to the result.
FastPathError Distance(DoubleDouble fast, DoubleDouble slow, double bound) {
    const double apart = (fast.hi - slow.hi) + (fast.lo - slow.lo);
    return {std::fabs(apart / slow.hi), bound};
}

}  // namespace

// x: an argument the table path takes (2^-54 <= |x| <= 708).
FastPathError ExpFastPathError(double x) {
    const ExpReduction reduced = ReduceForExp(x);
    return Distance(FastExpOfReduced(reduced), SlowExpOfReduced(reduced), kExpFastError);
}

// x: a positive normal double other than 1.
FastPathError LogFastPathError(double x) {
    const LogReduction reduced = ReduceForLog(std::bit_cast<std::uint64_t>(x));
    const DoubleDouble fast = FastLogOfReduced(reduced);
    const double square = reduced.rh * reduced.rh;
    return Distance(fast, SlowLogOfReduced(reduced),
                    kLogFastError + kLogFastSquareError * square / std::fabs(fast.hi));
}
