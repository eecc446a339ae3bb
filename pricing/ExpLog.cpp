#include "ExpLog.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ExpLogTables.h"

// Both functions reduce the argument with a table, evaluate a short polynomial in double
// precision carrying its leading error-free parts, and round only if the error bound of that
// path cannot straddle a rounding boundary (Ziv's test). Otherwise a double-double evaluation
// decides. The bounds below are about four times the sums of the worst cases of every rounding
// step; the tests hold the fast paths to them against the slow ones.

namespace {

using explog_tables::DoubleDouble;
using explog_tables::kExp2ByJ;
using explog_tables::kExpSeries;
using explog_tables::kInvLn2By128;
using explog_tables::kLn2;
using explog_tables::kLn2By128;
using explog_tables::kLog1pSeries;
using explog_tables::kLogPieces;
using explog_tables::LogPiece;

constexpr double kExpFastError = 0x1p-64;
constexpr double kLogFastError = 0x1p-63;
constexpr double kSlowError = 0x1p-96;
// Near 1 the few terms of the series are summed to within 2^-150 (exp) and 2^-140 (log) of the
// result: inputs such as 1 + 2^-51 put log's value within 2^-106 of a rounding boundary.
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
// interval round apart. Rounding is monotonic, so equal ends decide every value between.
[[gnu::always_inline]] inline bool RoundIfSure(DoubleDouble v, double err, double& rounded) {
    const double up = v.hi + (v.lo + err);
    const double down = v.hi + (v.lo - err);
    rounded = up;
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

// (hi + lo) 2^m rounded, hi in [0.99, 2.01]. Below the normal range the rounding is to the
// subnormal grid: adding C = 2^(-1022-m), whose ulp is that grid scaled by 2^-m, rounds there
// directly, with no second rounding when the result is scaled down.
bool ScaleIfSure(DoubleDouble v, double err, int m, double& rounded) {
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

// x = (128 m + j) ln2/128 + (rh + rl), |rh + rl| <= ln2/256 (a little more where the product
// picking k rounds); k ln2/128 is taken in three parts, the first two exact times k.
struct ExpReduction {
    int m;
    int j;
    double rh;
    double rl;
};

[[gnu::always_inline]] inline ExpReduction ReduceForExp(double x) {
    constexpr double kShift = 0x1.8p52;
    const double kd = (x * kInvLn2By128 + kShift) - kShift;
    const auto k = static_cast<std::int64_t>(kd);
    const DoubleDouble r = TwoSum(x - kd * kLn2By128[0], -(kd * kLn2By128[1]));
    return {static_cast<int>(k >> 7), static_cast<int>(k & 127), r.hi, r.lo - kd * kLn2By128[2]};
}

// 2^(j/128) e^r in double precision: 1 + r + r^2/2 + ... + r^6/720 (the next term is below
// 2^-71), the product of the table value and r's leading part kept exact.
[[gnu::always_inline]] inline DoubleDouble FastExpOfReduced(const ExpReduction& x) {
    const double r = x.rh;
    const double tail = x.rl * (1 + r) +
                        r * r *
                            (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
    const DoubleDouble t = kExp2ByJ[x.j];
    const DoubleDouble leading = TwoProduct(t.hi, r);
    const DoubleDouble sum = FastTwoSum(t.hi, leading.hi);
    const double small = leading.lo + (t.hi * tail + (t.lo + t.lo * (r + tail)));
    return FastTwoSum(sum.hi, sum.lo + small);
}

// The same in double-double: the series to r^10/10! (the next term is below 2^-118).
DoubleDouble SlowExpOfReduced(const ExpReduction& x) {
    const DoubleDouble r = TwoSum(x.rh, x.rl);
    DoubleDouble p = kExpSeries[10];
    for (int n = 9; n >= 0; --n) {
        p = Add(Multiply(p, r), kExpSeries[n]);
    }
    return Multiply(p, kExp2ByJ[x.j]);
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

[[gnu::always_inline]] inline double ExpDecided(double x, ExpLogPath* path) {
    // e^709.79 is past the largest double by more than half an ulp; e^-745.14 is below half
    // the least subnormal. Between these and the table's range the general path rounds.
    if (!(std::fabs(x) <= 708)) [[unlikely]] {
        if (x != x || x > 709.79 || x < -745.14) {
            if (path) {
                *path = ExpLogPath::Special;
            }
            if (x != x) {
                return x + x;
            }
            return x > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    // e^x is within 2^-54 of 1, closer than the nearest rounding boundary.
    if (std::fabs(x) < 0x1p-54) [[unlikely]] {
        if (path) {
            *path = ExpLogPath::Special;
        }
        return 1 + x;
    }
    const ExpReduction reduced = ReduceForExp(x);
    double result = 0;
    const DoubleDouble fast = FastExpOfReduced(reduced);
    if (ScaleIfSure(fast, kExpFastError * fast.hi, reduced.m, result)) [[likely]] {
        if (path) {
            *path = ExpLogPath::Fast;
        }
        return result;
    }
    bool sure = false;
    if (std::fabs(x) < kNearOne) {
        sure = NearOneExp(x, result);
    } else {
        const DoubleDouble slow = SlowExpOfReduced(reduced);
        sure = ScaleIfSure(slow, kSlowError * slow.hi, reduced.m, result);
    }
    if (path) {
        *path = sure ? ExpLogPath::Slow : ExpLogPath::Unproven;
    }
    return result;
}

// x = 2^e z, z in [0.6875, 1.375), and z times the inverse of its piece's centre is
// 1 + rh + rl exactly: z is split by its bits into 26 and 27 significant bits, each product
// with the 26-bit inverse is exact, and the first less 1 is exact as it is near 1.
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
    const DoubleDouble r = TwoSum(zHigh * piece.inverse - 1, (z - zHigh) * piece.inverse);
    return {e, &piece, r.hi, r.lo};
}

// e ln2 - log(inverse) + log(1 + r) in double precision: log(1 + r) to r^10/10 (what is left
// is below 2^-73 of it), with r^2 exact and the leading sums kept exact.
[[gnu::always_inline]] inline DoubleDouble FastLogOfReduced(const LogReduction& x) {
    const double r = x.rh;
    const double e = x.e;
    const DoubleDouble square = TwoProduct(r, r);
    const double cube = r * square.hi;
    const double series =
        cube * (1.0 / 3 +
                r * (-0.25 + r * (1.0 / 5 +
                                  r * (-1.0 / 6 +
                                       r * (1.0 / 7 + r * (-0.125 + r * (1.0 / 9 + r * -0.1)))))));
    const DoubleDouble a = TwoSum(e * kLn2[0], x.piece->logOfInverse.hi);
    const DoubleDouble b = TwoSum(a.hi, r);
    const DoubleDouble c = TwoSum(b.hi, -0.5 * square.hi);
    const double small = (e * kLn2[2] + x.rl * -r) + (-0.5 * square.lo + series);
    const double lo = ((a.lo + b.lo) + c.lo) + ((e * kLn2[1] + x.piece->logOfInverse.lo) + x.rl) +
                      small;
    return FastTwoSum(c.hi, lo);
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

[[gnu::always_inline]] inline double LogDecided(double x, ExpLogPath* path) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t kLeastNormal = 0x0010000000000000;
    constexpr std::uint64_t kInfinity = 0x7ff0000000000000;
    if (bits - kLeastNormal >= kInfinity - kLeastNormal) [[unlikely]] {
        // zero, subnormal, negative, infinite or not a number
        if (x == 0 || x != x || x < 0 || x == std::numeric_limits<double>::infinity()) {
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
        bits = std::bit_cast<std::uint64_t>(x * 0x1p52) - (std::uint64_t{52} << 52);
    }
    const LogReduction reduced = ReduceForLog(bits);
    double result = 0;
    const DoubleDouble fast = FastLogOfReduced(reduced);
    if (RoundIfSure(fast, kLogFastError * std::fabs(fast.hi), result)) [[likely]] {
        if (path) {
            *path = ExpLogPath::Fast;
        }
        return result;
    }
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

}  // namespace

double CorrectlyRoundedExp(double x) {
    return ExpDecided(x, nullptr);
}

double CorrectlyRoundedLog(double x) {
    return LogDecided(x, nullptr);
}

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
    return Distance(FastLogOfReduced(reduced), SlowLogOfReduced(reduced), kLogFastError);
}
