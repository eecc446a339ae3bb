#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "Valuation.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::MakeWarrant;
using pricing_test::WarrantInputs;

TEST(WarrantValueTest, ModelValues) {
    struct Case {
        WarrantInputs warrant;
        double volatility;
        double expected;
        double tolerance;
        const char* note;
    };
    // The first three: the closed-form Black-Scholes value with a continuous dividend yield
    // (r 0.1 %, q 1 %, T 180/365 years) times the ratio, worked out apart from the engine
    // (Python's math.erfc): 4.529077 and 4.061572. The rest are the model's limits.
    const Case cases[] = {
        {{.kind = 0}, 30, 4.52908, 5e-6, "call, 180 days"},
        {{.kind = 1, .strike = 900}, 30, 4.06157, 5e-6, "put, 180 days"},
        {{.kind = 0, .ratio = 1.0}, 30, 45.2908, 5e-5, "ratio 1 scales by ten"},
        {{.kind = 1, .daysToExpiry = 0.5}, 30, 10.0, 1e-6, "expiry day: put at intrinsic value"},
        {{.kind = 0, .stock = 1200, .daysToExpiry = 0.5}, 30, 10.0, 1e-6, "expiry day: call"},
        {{.kind = 0, .stock = 2000}, 0, 0.0, 0, "volatility 0 gives 0 even deep in the money"},
        {{.kind = 1, .stock = 100}, -5, 0.0, 0, "negative volatility"},
        {{.kind = 0, .strike = 0}, 30, 0.0, 0, "strike 0"},
        {{.kind = 1, .strike = -5}, 30, 0.0, 0, "negative strike"},
        {{.kind = 7, .strike = 900}, 30, 4.06157, 5e-6, "any kind but 0 is a put"},
    };
    for (const Case& c : cases) {
        const CWarrant w = MakeWarrant(c.warrant);
        EXPECT_NEAR(w.ValueAt(c.volatility, c.warrant.stock), c.expected, c.tolerance) << c.note;
    }
}

TEST(WarrantValueTest, SharePricesBelowOneAreValuedAtOne) {
    for (int kind : {0, 1}) {
        const CWarrant w = MakeWarrant({.kind = kind, .strike = 2});
        const double atOne = w.ValueAt(30, 1.0);
        for (double s : {0.5, 0.0, -3.0}) {
            EXPECT_EQ(w.ValueAt(30, s), atOne) << "kind " << kind << ", S = " << s;
        }
    }
}

// With no dividend or interest floor in play the model obeys put-call parity:
// C - P = ratio * (S e^(-qT) - K e^(-rT)).
TEST(WarrantValueTest, PutCallParity) {
    const double T = 180.0 / 365.0;
    for (double s : {600.0, 1000.0, 1500.0}) {
        const CWarrant call = MakeWarrant({.kind = 0, .stock = s});
        const CWarrant put = MakeWarrant({.kind = 1, .stock = s});
        const double parity = 0.1 * (s * std::exp(-0.01 * T) - 1100 * std::exp(-0.001 * T));
        EXPECT_NEAR(call.ValueAt(30, s) - put.ValueAt(30, s), parity, 1e-10) << "S = " << s;
    }
}

// A figure must not depend on the machine the program was built for. These bits come from a
// build for plain x86-64; a compiler that fuses a product and a sum into one multiply-add (as
// GCC does with FMA, -march=x86-64-v3 or native) changes every one of them in its last places.
// Each case also keeps its bits when glibc's exp and log run without FMA.
TEST(WarrantValueTest, SameBitsWhateverTheTargetMachine) {
    struct Case {
        std::int32_t kind;
        double volatility, days, stock, interest, dividend;
        std::uint64_t bits;
    };
    const Case cases[] = {
        {0, 25, 7, 762.5, 0.5, 1.5, 0x3d018ec52f812ccd},  // far out of the money
        {0, 25, 182, 500, 0.5, 1.5, 0x3f1c51059051bcb4},
        {0, 25, 7, 1287.5, 0.5, 1.5, 0x403cb8f9720f3dd7},
        {0, 40, 182, 1137.5, 0.5, 1.5, 0x4033a34614fb55d7},
        {0, 100, 30, 1137.5, 0.5, 1.5, 0x40342e31cf9a59ed},
        {0, 180, 1, 875, 0.5, 0, 0x3fd3e5e73054ad67},
        {0, 180, 30, 1175, 0, 0, 0x403ff04e7c2a781a},
        {0, 180, 182, 650, 0, 1.5, 0x40374a42868c1e7c},
        {1, 25, 91, 1025, 0.5, 0, 0x400ea75ad6aa7a74},
        {1, 63, 30, 1062.5, 0, 0, 0x4012d574a3d69f53},
        {1, 100, 30, 762.5, 0.5, 1.5, 0x403a15842c53a474},
        {1, 180, 1, 875, 2, 1.5, 0x40299e36ad82c140},
        {1, 180, 30, 1212.5, 2, 0, 0x402aac93d2b3f37d},
        {1, 180, 91, 1550, 2, 0, 0x403534a9f9d7ff80},
    };
    for (const Case& c : cases) {
        const double value =
            WarrantValue(c.volatility, c.stock, KindOfNumber(c.kind), 1000, 0.1, c.interest,
                         c.dividend, DaysAfter(kToday, c.days), kToday);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), c.bits)
            << "kind " << c.kind << ", vol " << c.volatility << ", " << c.days << " days, S "
            << c.stock << ", r " << c.interest << ", q " << c.dividend << ": " << value;
    }
}

TEST(IntrinsicValueTest, ExerciseValues) {
    struct Case {
        int kind;
        double stock;
        double expected;
    };
    const Case cases[] = {
        {0, 1100, 0.0},   {1, 1100, 0.0},   // at the strike
        {0, 1200, 10.0},  {1, 1200, 0.0},   // call in the money
        {0, 1000, 0.0},   {1, 1000, 10.0},  // put in the money
        {1, -100, 120.0},                   // no floor at 1.0
    };
    for (const Case& c : cases) {
        const CWarrant w = MakeWarrant({.kind = c.kind});
        EXPECT_NEAR(w.IntrinsicValue(c.stock), c.expected, 1e-12)
            << "kind " << c.kind << ", S = " << c.stock;
    }
}

}  // namespace
