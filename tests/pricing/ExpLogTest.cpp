// The engine's exp and log against values worked out apart from it, and on Linux against the
// C library's 80-bit expl and logl over many random arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "ExpLog.h"

namespace {

// Arguments and results are written as hexadecimal floats, which name one double exactly; a
// decimal literal would itself be rounded first.
struct Case {
    double x;
    double expected;
    bool nearTie;  // within 2^-13 ulp of a rounding boundary: the fast path must not decide it
    const char* note;
};

// Expected: the exact value (Python's decimal module, 50 digits) rounded to the nearest double.
// Among them the arguments the C library's exp and log (glibc 2.36) round the other way, the
// book set's included.
constexpr Case kExpCases[] = {
    {0x1.0000000000000p-53, 0x1.0000000000001p+0, true, "just past the tie above 1"},
    {-0x1.0000000000000p-53, 0x1.fffffffffffffp-1, false, "below 1 by less than half an ulp"},
    {0x1.8000000000000p-54, 0x1.0000000000000p+0, false, "the first argument past the shortcut"},
    {0x1.000001fe00000p-30, 0x1.0000000400001p+0, true, "made to lie 2^-31 ulp past a tie"},
    {0x1.ffffffffffffep-41, 0x1.0000000001000p+0, false, "the edge of the near-one sum"},
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1, false, "e"},
    {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2, false, "1/e"},
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0, false, ""},
    {0x1.62e42fefa39efp-1, 0x1.0000000000000p+1, false, "nearest ln 2"},
    {0x1.4000000000000p+3, 0x1.5829dcf950560p+14, false, ""},
    {-0x1.4000000000000p+3, 0x1.7cd79b5647c9bp-15, false, ""},
    {-0x1.9000000000000p+5, 0x1.d257d547e083fp-73, false, "the least a series term asks for"},
    {-0x1.930be0ded288dp-7, 0x1.f9bdb0562bf4cp-1, false, "a discount"},
    {-0x1.75c28f5c28f5cp-1, 0x1.ed798ce057ddfp-2, false, ""},
    {-0x1.809e54b192848p+3, 0x1.947034ac72378p-18, false, "glibc rounds the other way"},
    {0x1.966db268df500p-2, 0x1.7cb9e336659bap+0, false, "glibc rounds the other way"},
    {-0x1.901ba55c84b51p-6, 0x1.f3a5e7480e3ffp-1, false,
     "a book-set discount glibc rounds the other way"},
    {-0x1.8ebb8dce885f9p+0, 0x1.af6a2505efe9ap-3, false,
     "a book-set series term glibc rounds the other way"},
    {0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023, false, "the largest finite result"},
    {0x1.6280000000000p+9, 0x1.d422d2be5dc9bp+1022, false, ""},
    {-0x1.6200000000000p+9, 0x1.7c8ab2288c9abp-1022, false, "still normal"},
    {-0x1.6240000000000p+9, 0x0.e6cf6d08897acp-1022, false, "subnormal"},
    {-0x1.7200000000000p+9, 0x0.0000000000055p-1022, false, "subnormal, few bits"},
    {-0x1.74385446d71c3p+9, 0x0.0000000000001p-1022, false, "the least subnormal"},
    {-0x1.7490a3d70a3d7p+9, 0x0.0000000000001p-1022, false, "rounds up to the least subnormal"},
};

// The row 1 - 2^-52 shows what a near tie is. Its log is -(2^-52 + 2^-105 + 2^-156 / 3 + ...), and
// doubles there are 2^-104 apart, so the second term is exactly half a step and only the third
// decides the rounding, to -0x1.0000000000001p-52.
constexpr Case kLogCases[] = {
    {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1, false, "ln 2"},
    {0x1.0000000000000p-1, -0x1.62e42fefa39efp-1, false, ""},
    {0x1.0000000000000p+2, 0x1.62e42fefa39efp+0, false, ""},
    {0x1.0000000000000p-1022, -0x1.6232bdd7abcd2p+9, false, "least normal"},
    {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9, false, "least subnormal"},
    {0x0.0100000000000p-1022, -0x1.64f886378b146p+9, false, "subnormal"},
    {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9, false, "largest double"},
    {0x1.0000000000001p+0, 0x1.fffffffffffffp-53, false, "one ulp above 1"},
    {0x1.fffffffffffffp-1, -0x1.0000000000000p-53, false, "one ulp below 1"},
    {0x1.ffffffffffffep-1, -0x1.0000000000001p-52, true, "2^-106 relative from a tie"},
    {0x1.0000000000006p+0, 0x1.7fffffffffffcp-50, true, "close to a tie"},
    {0x1.0000000000014p+0, 0x1.3fffffffffff4p-48, true, "close to a tie"},
    {0x1.0000000000800p+0, 0x1.ffffffffff800p-42, false, "the near-one sum"},
    {0x1.0000000002000p+0, 0x1.fffffffffe000p-40, false, "past the near-one sum"},
    {0x1.fe00000000000p-1, -0x1.0080559588b35p-8, false, "edge of the pieces beside 1"},
    {0x1.0200000000000p+0, 0x1.fe02a6b106789p-8, false, "edge of the pieces beside 1"},
    {0x1.6000000000000p-1, -0x1.7fafa3bd8151cp-2, false, "start of the reduced range"},
    {0x1.5ffffffffffffp+0, 0x1.4618bc21c5ec0p-2, false, "end of the reduced range"},
    {0x1.4000000000000p+3, 0x1.26bb1bbb55516p+1, false, ""},
    {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1, false, ""},
    {0x1.56e1fc2f8f359p-997, -0x1.5963447f87fb5p+9, false, ""},
    {0x1.7e43c8800759cp+996, 0x1.5963447f87fb5p+9, false, ""},
    {0x1.7bc7e07da8ca4p+2, 0x1.c7dcae6b1d366p+0, false, "glibc rounds the other way"},
    {0x1.2766cc08a239bp-1, -0x1.199828ac1ff97p-1, false, "glibc rounds the other way"},
    {0x1.369341ceabf0ap+0, 0x1.8bc5f848a0766p-3, false,
     "a book-set moneyness glibc rounds the other way"},
};

// Comparing bit patterns tells 0.0 from -0.0 and lets a result that is one ulp off fail, with no
// tolerance involved.
std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// Takes the function and the query for its path as pointers, so exp and log share one loop. Text
// goes out as hexfloat, because a decimal print could show two neighbouring doubles as the same
// number.
void ExpectCases(const char* name, double (*function)(double), ExpLogPath (*pathOf)(double),
                 const Case* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Bits(function(c.x)), Bits(c.expected))
            << name << "(" << std::hexfloat << c.x << ") " << c.note << ": got " << function(c.x)
            << ", expected " << c.expected;
        // The flag works one way only: a flagged case must take the slow path, while an unflagged
        // one may take either.
        if (c.nearTie) {
            EXPECT_EQ(pathOf(c.x), ExpLogPath::Slow) << name << "(" << std::hexfloat << c.x << ")";
        }
    }
}

// The first row in numbers: exp(2^-53) is 1 + 2^-53 + 2^-107 and a little more. Doubles just above
// 1 are 2^-52 apart, so 2^-53 is exactly half a step and the tiny square term makes rounding up
// correct; an answer of 1 fails.
TEST(ExpLogTest, ExpIsCorrectlyRounded) {
    ExpectCases("exp", CorrectlyRoundedExp, ExpPathOf, kExpCases, std::size(kExpCases));
}

TEST(ExpLogTest, LogIsCorrectlyRounded) {
    ExpectCases("log", CorrectlyRoundedLog, LogPathOf, kLogCases, std::size(kLogCases));
}

// The exact cases and the ends of the ranges, as the C library gives them.
TEST(ExpLogTest, SpecialArguments) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Special {
        double (*function)(double);
        double x;
        double expected;
    };
    // The limits lie close to these arguments: exp overflows just above 709.782, so 709.79 gives
    // infinity, and it falls under half the least subnormal near -745.133, so -745.14 gives 0
    // while the -745.13 in kExpCases still rounds up. The log of -0.0 is minus infinity, not NaN.
    const Special specials[] = {
        {CorrectlyRoundedExp, 0.0, 1.0},     {CorrectlyRoundedExp, -0.0, 1.0},
        {CorrectlyRoundedExp, 1e-300, 1.0},  {CorrectlyRoundedExp, -1e-300, 1.0},
        {CorrectlyRoundedExp, 5e-324, 1.0},  {CorrectlyRoundedExp, 709.79, inf},
        {CorrectlyRoundedExp, 1e308, inf},   {CorrectlyRoundedExp, inf, inf},
        {CorrectlyRoundedExp, -745.14, 0.0}, {CorrectlyRoundedExp, -1e308, 0.0},
        {CorrectlyRoundedExp, -inf, 0.0},    {CorrectlyRoundedExp, nan, nan},
        {CorrectlyRoundedLog, 1.0, 0.0},     {CorrectlyRoundedLog, 0.0, -inf},
        {CorrectlyRoundedLog, -0.0, -inf},   {CorrectlyRoundedLog, inf, inf},
        {CorrectlyRoundedLog, -1.0, nan},    {CorrectlyRoundedLog, -5e-324, nan},
        {CorrectlyRoundedLog, -inf, nan},    {CorrectlyRoundedLog, nan, nan},
    };
    for (const Special& s : specials) {
        const double got = s.function(s.x);
        // NaN has many bit patterns, so any of them will do; other results, the sign of a zero
        // included, must match bit for bit.
        if (std::isnan(s.expected)) {
            EXPECT_TRUE(std::isnan(got)) << s.x;
        } else {
            EXPECT_EQ(Bits(got), Bits(s.expected)) << s.x << " gave " << got;
        }
    }
}

// The pair (two SSE2 lanes where the build has them) gives each lane's bits as one call does,
// where both lanes take the fast path, where one falls back (out of range, near a tie), and
// where one is special.
TEST(ExpLogTest, PairGivesTheBitsOfSingleCalls) {
    // The fixed seed repeats the same arguments on every run of a build, so a failure can be
    // reproduced. Another standard library may draw other values, since the standard fixes the
    // engine's sequence but not the distribution's.
    std::mt19937_64 random(2030);
    std::uniform_real_distribution<double> engine(-50, 0.5);
    std::vector<double> arguments;
    for (const Case& c : kExpCases) {
        arguments.push_back(c.x);
    }
    for (double special : {0.0, -0.0, 1e-300, 709.79, -745.14, -1e308,
                           std::numeric_limits<double>::infinity(), std::nan("")}) {
        arguments.push_back(special);
    }
    for (int i = 0; i < 20000; ++i) {
        arguments.push_back(engine(random));
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double a = arguments[i];
        // Picks the second lane's partner from elsewhere in the list, so special and ordinary
        // arguments meet. There are 25 + 8 + 20000 = 20033 arguments, which shares no factor with
        // the prime 7919, so each one comes up exactly once in either lane: i = 0 meets 13, i = 1
        // meets 7932. A length that is a multiple of 7919 would lose this.
        const double b = arguments[(i * 7919 + 13) % arguments.size()];
        const auto [ea, eb] = CorrectlyRoundedExpPair(a, b);
        const double single[] = {CorrectlyRoundedExp(a), CorrectlyRoundedExp(b)};
        // Two NaNs count as the same even when their bits differ.
        const bool same =
            (Bits(ea) == Bits(single[0]) || (std::isnan(ea) && std::isnan(single[0]))) &&
            (Bits(eb) == Bits(single[1]) || (std::isnan(eb) && std::isnan(single[1])));
        EXPECT_TRUE(same) << std::hexfloat << a << ", " << b << ": " << ea << ", " << eb;
    }
}

// The fast paths round only where their error bound allows; a bound too small would round some
// arguments wrongly, too rarely for a sweep to meet. The distance from the slow path is held to
// half the bound, over the table's whole range and near 1.
TEST(ExpLogTest, FastPathsStayWithinTheirBounds) {
    std::mt19937_64 random(2029);
    // Stops short of the ends of exp's range, so that the results stay normal doubles.
    std::uniform_real_distribution<double> expArgument(-708, 708);
    std::uniform_real_distribution<double> unit(-1, 1);
    double worstExp = 0;
    double worstLog = 0;
    for (int i = 0; i < 300000; ++i) {
        // Odd rounds cover the wide range; even rounds scale a number from [-1, 1) by 2^0 down to
        // 2^-53, which gives small sizes as much weight as large ones.
        const double x = i % 2 ? expArgument(random)
                               : std::ldexp(unit(random), -static_cast<int>(random() % 54));
        const FastPathError e = ExpFastPathError(x);
        // The share of the bound used up, not the error itself, so that arguments with different
        // bounds can be compared.
        worstExp = std::max(worstExp, e.observed / e.bound);
        // The odd rounds draw a bit pattern from 0x0010000000000000 to 0x7fefffffffffffff, that is
        // from the least normal double to the largest finite one, so neither subnormals nor
        // infinities occur.
        const double y =
            i % 2 ? std::bit_cast<double>(random() % 0x7fe0000000000000 + 0x0010000000000000)
                  : 1 + std::ldexp(unit(random), -static_cast<int>(random() % 52));
        // A small enough step vanishes in the sum: 0.1 * 2^-51 is less than half the spacing above
        // 1, so y is exactly 1. Its log is exactly 0, and it is left out.
        if (y != 1) {
            const FastPathError l = LogFastPathError(y);
            worstLog = std::max(worstLog, l.observed / l.bound);
        }
    }
    // A sample cannot prove the worst case, so half the bound is kept as room for arguments that
    // were not drawn.
    EXPECT_LT(worstExp, 0.5);
    EXPECT_LT(worstLog, 0.5);
    std::printf("worst fast-path error: exp %.3f, log %.3f of the bound\n", worstExp, worstLog);
}

#ifndef _WIN32
// An 80-bit result (64 bits of mantissa, within an ulp or so of exact) decides the correct
// double unless it lies within 2^-8 ulp of a rounding boundary; those arguments are left out.
bool ReferenceDecides(long double reference, double& nearest) {
    nearest = static_cast<double>(reference);
    // These are accepted at once. For a NaN or an infinity the comparison at the end would be
    // false, and the overflowing arguments would drop out of the sweep.
    if (std::isnan(reference) || std::isinf(nearest) || nearest == 0) {
        return true;
    }
    // The neighbour on the side where the reference lies; the midpoint between it and nearest is
    // the closest rounding boundary.
    const double other = std::nextafter(nearest, reference > nearest ? INFINITY : -INFINITY);
    const long double gap = std::fabs(static_cast<long double>(other) - nearest);
    // Needs long double: the midpoint of two adjacent doubles takes one bit more than a double
    // has. For a reference 0.3 ulp above 1 the distance is 0.2 ulp, more than 1/256, so it
    // decides; at 0.499 ulp the distance is 0.001 and the argument is left out.
    const long double fromTie =
        std::fabs(reference - (static_cast<long double>(nearest) + other) / 2);
    // One ulp of the 64-bit mantissa is 2^-11 of a double's, so the margin of 2^-8 allows the
    // reference an error of about eight of its own ulps.
    return fromTie > gap / 256;
}

void ExpectSweep(const char* name, double (*function)(double),
                 long double (*reference)(long double), const std::vector<double>& arguments) {
    int wrong = 0;
    int decided = 0;
    for (double x : arguments) {
        double nearest = 0;
        if (!ReferenceDecides(reference(x), nearest)) {
            continue;
        }
        ++decided;
        const double got = function(x);
        if (Bits(got) != Bits(nearest) && !(std::isnan(got) && std::isnan(nearest))) {
            // Prints the first five mismatches only, but goes on counting, so the check after the
            // loop still gives the total.
            if (++wrong <= 5) {
                ADD_FAILURE() << name << "(" << std::hexfloat << x << ") gave " << got
                              << ", the 80-bit reference " << nearest;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << name;
    // Keeps the sweep from passing by leaving nearly everything out. The band around a tie is
    // 2/256 of an ulp wide, so about 1 argument in 128 should drop out, far less than the tenth
    // allowed.
    EXPECT_GT(decided, static_cast<int>(arguments.size() * 9 / 10)) << name;
}

// Uniform over the whole range, log-uniform near 0, and the engine's own ranges: the series'
// exponents -x^2/2 in (-50, 0] and the discounts.
TEST(ExpLogTest, ExpMatchesLongDoubleOverRandomArguments) {
    std::mt19937_64 random(2027);
    // Reaches slightly past both ends, so some results overflow to infinity and some underflow to
    // 0.
    std::uniform_real_distribution<double> whole(-745.2, 709.8);
    std::uniform_real_distribution<double> engine(-50, 0);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> arguments;
    for (int i = 0; i < 400000; ++i) {
        arguments.push_back(whole(random));
        arguments.push_back(engine(random));
        // Shifts of up to 59 go below 2^-54, where exp rounds to 1, so the change to that range is
        // swept too.
        arguments.push_back(std::ldexp(unit(random), -static_cast<int>(random() % 60)));
    }
    ExpectSweep("exp", CorrectlyRoundedExp, expl, arguments);
}

// Every binade (random bit patterns, subnormals included), near 1, and share-to-strike ratios.
TEST(ExpLogTest, LogMatchesLongDoubleOverRandomArguments) {
    std::mt19937_64 random(2028);
    std::uniform_real_distribution<double> ratio(0.01, 100);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> arguments;
    for (int i = 0; i < 400000; ++i) {
        // The mask clears the sign bit and the lowest exponent bit. The exponent field can then
        // never be all ones, so no negative number, infinity or NaN is drawn.
        arguments.push_back(std::bit_cast<double>(random() & 0x7fefffffffffffff));
        arguments.push_back(ratio(random));
        // Lands on both sides of 1, down to a single ulp away, where the log is tiny and an
        // absolute error that is harmless elsewhere would spoil its last bits.
        arguments.push_back(1 + std::ldexp(unit(random), -static_cast<int>(random() % 53)));
    }
    ExpectSweep("log", CorrectlyRoundedLog, logl, arguments);
}
#else
// Both names stay defined on Windows, so a run there lists the tests as skipped instead of
// silently lacking them.
TEST(ExpLogTest, ExpMatchesLongDoubleOverRandomArguments) {
    GTEST_SKIP() << "Windows has no trusted wider reference: mingw's expl and logl are not held to "
                    "the last of their 64 bits, and elsewhere long double is double";
}
TEST(ExpLogTest, LogMatchesLongDoubleOverRandomArguments) {
    GTEST_SKIP() << "Windows has no trusted wider reference: mingw's expl and logl are not held to "
                    "the last of their 64 bits, and elsewhere long double is double";
}
#endif

}  // namespace
