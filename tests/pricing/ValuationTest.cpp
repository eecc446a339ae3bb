#include <gtest/gtest.h>

#include <cmath>

#include "Valuation.h"
#include "WarrantFixture.h"

namespace {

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
