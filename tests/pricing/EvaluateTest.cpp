/*
 * Runs the warrant evaluation on hand-built warrants and checks both what it writes and what it
 * leaves alone. MakeWarrant builds a record, the test sets a forecast mode and its input field,
 * Evaluate fills in the results, and ExpectFields compares them with a table of fields, values and
 * tolerances. Tests about untouched or zeroed results first plant marker values such as 42 or 77,
 * so that a field left alone can be told from one written. The last test runs EvaluateForShow on
 * one copy of a warrant and compares it bit for bit with another copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EvaluationFailure.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::MakeWarrant;
using pricing_test::WarrantInputs;

// One row of a results table. The pointer to member lets a single loop check whichever fields a
// test picks, and the name is there for the failure text. The value 18.1818 is held to 5e-5, half
// a unit of its last digit; a tolerance of 0 asks for equality.
struct Expected {
    double CWarrant::*field;
    const char* name;
    double value;
    double tolerance;
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the rows after it.
void ExpectFields(const CWarrant& w, const std::vector<Expected>& fields, const char* note) {
    for (const Expected& e : fields) {
        EXPECT_NEAR(w.*(e.field), e.value, e.tolerance) << note << ": " << e.name;
    }
}

// Expands to two initialisers, the member pointer and its spelling, which fill the first two
// members of Expected; that is why the expansion has no parentheses around it.
#define FIELD(name) &CWarrant::name, #name

// Call, quotes 4.5 and 5.5, S 1000, K 1100, 180 days; forecast 30 days after the valuation date.
CWarrant ExampleCall(int mode) {
    CWarrant w = MakeWarrant({.priceL = 4.5, .priceH = 5.5});
    // Cleared so that the expected 5.0 has to come from the quotes, (4.5 + 5.5) * 0.5, and cannot
    // be left over from the fixture.
    w.m_MidPrice = 0;
    w.m_ForecastMode = mode;
    w.m_ForecastDate = DaysAfter(kToday, 30);
    return w;
}

// Where the expected figures of these tables come from: spread, premium, break-even and gearing
// by hand from the quotes; the rest worked out apart from the engine (Python, math.erfc) with the
// closed-form Black-Scholes value under a continuous dividend yield (r 0.1 %, q 1 %, times the
// ratio): the volatility by bisection on the mid quote, delta as e^(-qT) N(d1), theta and vega as
// the value's change over the day before and for one volatility point more, per share.
const std::vector<Expected> kExampleCallResults = {
    {FIELD(m_MidPrice), 5.0, 1e-12},
    {FIELD(m_Spread), 18.1818, 5e-5},
    {FIELD(m_Volatility), 31.7969, 5e-5},
    {FIELD(m_IntrinsicValue), 0.0, 0},
    {FIELD(m_TimeValue), 5.0, 1e-12},
    {FIELD(m_DaysLeft), 180, 0},
    {FIELD(m_Premium), 15, 1e-9},
    {FIELD(m_BreakEven), 1150, 1e-9},
    {FIELD(m_Gearing), 20, 1e-9},
    {FIELD(m_Delta), 0.366972, 5e-7},
    {FIELD(m_EffectiveGearing), 7.33943, 5e-6},
    {FIELD(m_Theta), -0.223326, 5e-7},
    {FIELD(m_Vega), 2.64310, 5e-6},
};

TEST(EvaluateTest, CallForecastFromSharePrice) {
    CWarrant w = ExampleCall(kGivenStockPrice);
    // The share price is the input here. Its change is (1100 - 1000) / 1000 = 10 %, and the
    // warrant's change is taken from the mid quote: (8.70801 - 5) / 5 = 74.16 %.
    w.m_ForecastStockPrice = 1100;
    ASSERT_EQ(w.Evaluate(), 1);
    // By hand, at 0.1 shares per warrant: break-even 1100 + 5 / 0.1 = 1150, premium (1150 - 1000)
    // / 1000 = 15 %, gearing 1000 * 0.1 / 5 = 20, effective gearing 20 * 0.366972 = 7.339.
    ExpectFields(w, kExampleCallResults, "call");
    ExpectFields(w,
                 {{FIELD(m_ForecastStockPrice), 1100, 0},
                  {FIELD(m_ForecastStockChange), 10, 1e-9},
                  {FIELD(m_ForecastPrice), 8.70801, 5e-6},
                  {FIELD(m_ForecastChange), 74.1602, 5e-5}},
                 "call, mode 0");
    EXPECT_EQ(w.m_Today, kToday) << "theta puts the valuation date back";
}

TEST(EvaluateTest, CallForecastFromWarrantValue) {
    CWarrant w = ExampleCall(kGivenWarrantPrice);
    // The opposite direction: the warrant's value is given and the share price has to be solved
    // for. A value of 10 is 100 % above the mid quote 5, and the solved 1123.42 is 12.342 % above
    // 1000.
    w.m_ForecastPrice = 10.0;
    ASSERT_EQ(w.Evaluate(), 1);
    ExpectFields(w, kExampleCallResults, "call");
    ExpectFields(w,
                 {{FIELD(m_ForecastPrice), 10.0, 0},
                  {FIELD(m_ForecastChange), 100, 1e-9},
                  {FIELD(m_ForecastStockPrice), 1123.42, 5e-3},
                  {FIELD(m_ForecastStockChange), 12.3421, 5e-4}},
                 "call, mode 2");
    EXPECT_EQ(w.m_MidPrice, 5.0) << "the solve ran on a copy";
    EXPECT_EQ(w.m_Today, kToday) << "the solve ran on a copy";
}

TEST(EvaluateTest, PutForecastFromSharePriceChange) {
    // For a put the break-even lies below the strike: 900 - 1.5 / 0.1 = 885, so the premium is
    // (1000 - 885) / 1000 = 11.5 %. The negative delta carries over to the effective gearing.
    CWarrant w =
        MakeWarrant({.kind = 1, .strike = 900, .daysToExpiry = 90, .priceL = 1.4, .priceH = 1.6});
    w.m_ForecastMode = kGivenStockChange;
    // In percent: 1000 less 5 % gives the forecast share price 950.
    w.m_ForecastStockChange = -5;
    w.m_ForecastDate = DaysAfter(kToday, 10);
    ASSERT_EQ(w.Evaluate(), 1);
    ExpectFields(w,
                 {{FIELD(m_Spread), 12.5, 1e-9},
                  {FIELD(m_Volatility), 26.2096, 5e-5},
                  {FIELD(m_DaysLeft), 90, 0},
                  {FIELD(m_Premium), 11.5, 1e-9},
                  {FIELD(m_BreakEven), 885, 1e-9},
                  {FIELD(m_Gearing), 66.6667, 5e-5},
                  {FIELD(m_Delta), -0.195083, 5e-7},
                  {FIELD(m_EffectiveGearing), -13.0055, 5e-5},
                  {FIELD(m_Theta), -0.203795, 5e-7},
                  {FIELD(m_Vega), 1.38390, 5e-6},
                  {FIELD(m_ForecastStockPrice), 950, 1e-9},
                  {FIELD(m_ForecastPrice), 2.51447, 5e-6},
                  {FIELD(m_ForecastChange), 67.6311, 5e-5}},
                 "put, mode 1");
}

TEST(EvaluateTest, ExpiresLaterTheSameDay) {
    // Half a day counts as 0 whole days left, yet the warrant is still evaluated. With the share
    // price 1200 above the strike 1100, delta is exactly 1.
    CWarrant w = MakeWarrant({.stock = 1200, .daysToExpiry = 0.5, .priceL = 9.5, .priceH = 10.5});
    ASSERT_EQ(w.Evaluate(), 1);
    EXPECT_EQ(w.m_DaysLeft, 0);
    EXPECT_EQ(w.m_Delta, 1.0);
    EXPECT_NEAR(w.m_EffectiveGearing, 12, 1e-9);
    // Exact equality holds because the gearing is multiplied by a delta of 1.0.
    EXPECT_EQ(w.m_EffectiveGearing, w.m_Gearing);
}

TEST(EvaluateTest, ExpiredPutForecastFromValueChange) {
    // The mid quote 10 equals the intrinsic value (1100 - 1000) * 0.1, so evaluation succeeds even
    // after expiry; a mid quote of 5 on an expired put fails, as the EvaluateForShow cases below
    // show.
    CWarrant w = MakeWarrant({.kind = 1, .daysToExpiry = -10, .priceL = 9.5, .priceH = 10.5});
    w.m_ForecastMode = kGivenWarrantChange;
    // A rise of 10 % makes the value 11, which the expired put reaches at 1100 - 11 / 0.1 = 990,
    // that is 1 % below 1000.
    w.m_ForecastChange = 10;
    w.m_ForecastDate = DaysAfter(kToday, 5);
    ASSERT_EQ(w.Evaluate(), 1);
    EXPECT_EQ(w.m_DaysLeft, -10);
    EXPECT_EQ(w.m_Delta, -1.0);
    EXPECT_EQ(w.m_Theta, 0.0);
    EXPECT_NEAR(w.m_ForecastPrice, 11.0, 1e-12);
    EXPECT_NEAR(w.m_ForecastStockPrice, 990, 1e-5);
    EXPECT_NEAR(w.m_ForecastStockChange, -1.0, 1e-6);
}

TEST(EvaluateTest, FailedSharePriceSolveShowsZeros) {
    CWarrant w = ExampleCall(kGivenWarrantPrice);
    w.m_ForecastPrice = 0;  // no share price makes a call worth nothing
    // The two 77s must be overwritten with 0. Evaluate still returns 1, since only the forecast
    // failed and the other results stand.
    w.m_ForecastStockPrice = 77;
    w.m_ForecastStockChange = 77;
    ASSERT_EQ(w.Evaluate(), 1);
    EXPECT_EQ(w.m_ForecastStockPrice, 0);
    EXPECT_EQ(w.m_ForecastStockChange, 0);
    // Worked out from the given value, not from the failed solve: (0 - 5) / 5 = -100 %.
    EXPECT_EQ(w.m_ForecastChange, -100);
}

// When no volatility gives the mid quote, the failure is reported once and only the mid quote
// and the spread are written; every other result keeps what it held.
TEST(EvaluateTest, NoVolatilityFitsWritesOnlyMidAndSpread) {
    struct Case {
        WarrantInputs warrant;
        const char* note;
    };
    // The first mid quote, 38.25, is under the least the put can be worth. The second, 200, is
    // over the 1000 * 0.1 = 100 that the call's shares are worth, which no volatility can exceed.
    const Case cases[] = {
        {{.kind = 1, .stock = 700, .priceL = 38, .priceH = 38.5},
         "put quoted below its discounted intrinsic value 39.9"},
        {{.priceL = 190, .priceH = 210}, "call above its value at 1000 %"},
        {{.strike = 0, .priceL = 9.5, .priceH = 10.5}, "strike 0: every value is 0"},
        {{.ratio = 0, .priceL = 9.5, .priceH = 10.5}, "no shares per warrant: every value is 0"},
    };
    for (const Case& c : cases) {
        CWarrant w = MakeWarrant(c.warrant);
        // In this mode the forecast share price is a result, so its 42 below also shows that no
        // solve wrote to it.
        w.m_ForecastMode = kGivenWarrantPrice;
        w.m_ForecastPrice = 12;
        w.m_Volatility = w.m_Delta = w.m_Gearing = w.m_ForecastStockPrice = 42;
        int reports = 0;
        // The callback is the failure report; counting the calls catches a report made twice as
        // well as one left out.
        EXPECT_EQ(w.Evaluate([&] { ++reports; }), 0) << c.note;
        EXPECT_EQ(reports, 1) << c.note;
        EXPECT_EQ(w.m_MidPrice, (c.warrant.priceL + c.warrant.priceH) * 0.5) << c.note;
        EXPECT_NEAR(w.m_Spread, (c.warrant.priceH - c.warrant.priceL) / c.warrant.priceH * 100,
                    1e-12)
            << c.note;
        for (double result : {w.m_Volatility, w.m_Delta, w.m_Gearing, w.m_ForecastStockPrice}) {
            EXPECT_EQ(result, 42) << c.note;
        }
    }
}

// Evaluate stops earlier here than when no volatility fits: even the spread keeps its 42. The
// quotes -3 and 1 show that the mid quote decides, (-3 + 1) * 0.5 = -1, although one of them is
// positive.
TEST(EvaluateTest, NotEvaluatedWritesOnlyTheMidQuote) {
    struct Case {
        double priceL;
        double priceH;
        double stock;
        const char* note;
    };
    const Case cases[] = {
        {0, 0, 1000, "both quotes 0"},
        {-3, 1, 1000, "negative mid quote"},
        {4.5, 5.5, 0, "share price 0"},
        {4.5, 5.5, -1, "negative share price"},
    };
    for (const Case& c : cases) {
        // Starts from a warrant that evaluates, so only the three values replaced below can be the
        // cause of the 0.
        CWarrant w = ExampleCall(kGivenStockPrice);
        w.m_PriceL = c.priceL;
        w.m_PriceH = c.priceH;
        w.m_StockPrice = c.stock;
        w.m_Spread = 42;
        w.m_Volatility = 42;
        w.m_ForecastPrice = 42;
        EXPECT_EQ(w.Evaluate(), 0) << c.note;
        EXPECT_EQ(w.m_MidPrice, (c.priceL + c.priceH) * 0.5) << c.note;
        EXPECT_EQ(w.m_Spread, 42) << c.note;
        EXPECT_EQ(w.m_Volatility, 42) << c.note;
        EXPECT_EQ(w.m_ForecastPrice, 42) << c.note;
    }
}

// The spread is a percentage of the ask, so an ask of 0 cannot be divided by and the result is set
// to 0. The mid quote (10 + 0) * 0.5 = 5 is still positive, so the rest is evaluated.
TEST(EvaluateTest, NoAskMeansNoSpread) {
    CWarrant w = ExampleCall(kGivenStockPrice);
    w.m_PriceL = 10;
    w.m_PriceH = 0;
    w.m_Spread = 42;
    ASSERT_EQ(w.Evaluate(), 1);
    EXPECT_EQ(w.m_Spread, 0);
    EXPECT_EQ(w.m_MidPrice, 5.0);
}

TEST(EvaluateTest, UnknownForecastModeKeepsTheForecast) {
    // A mode that Evaluate does not act on. The four forecast fields get four different values, so
    // one copied over another would show as well.
    CWarrant w = ExampleCall(kForecastModeCount);
    w.m_ForecastStockPrice = 1;
    w.m_ForecastStockChange = 2;
    w.m_ForecastPrice = 3;
    w.m_ForecastChange = 4;
    ASSERT_EQ(w.Evaluate(), 1);
    EXPECT_EQ(w.m_ForecastStockPrice, 1);
    EXPECT_EQ(w.m_ForecastStockChange, 2);
    EXPECT_EQ(w.m_ForecastPrice, 3);
    EXPECT_EQ(w.m_ForecastChange, 4);
}

// A quote that a volatility reproduces is evaluated without a failure report.
TEST(EvaluateTest, NoFailureReportWhenAVolatilityFits) {
    bool reported = false;
    CWarrant w = ExampleCall(kGivenStockPrice);
    ASSERT_EQ(w.Evaluate([&] { reported = true; }), 1);
    EXPECT_FALSE(reported);
}

}  // namespace

namespace {

// Every field of two records, bit for bit (NaN included).
bool SameBits(const CWarrant& a, const CWarrant& b) {
    // A result that is missing from this list is not compared, so a new one has to be added here
    // too.
    const double CWarrant::*fields[] = {&CWarrant::m_MidPrice,
                                        &CWarrant::m_Spread,
                                        &CWarrant::m_Volatility,
                                        &CWarrant::m_IntrinsicValue,
                                        &CWarrant::m_TimeValue,
                                        &CWarrant::m_DaysLeft,
                                        &CWarrant::m_Premium,
                                        &CWarrant::m_BreakEven,
                                        &CWarrant::m_Gearing,
                                        &CWarrant::m_Delta,
                                        &CWarrant::m_EffectiveGearing,
                                        &CWarrant::m_Theta,
                                        &CWarrant::m_Vega,
                                        &CWarrant::m_ForecastPrice,
                                        &CWarrant::m_ForecastChange,
                                        &CWarrant::m_ForecastStockPrice,
                                        &CWarrant::m_ForecastStockChange};
    for (const auto field : fields) {
        // Comparing with == would make a NaN differ from itself and 0.0 equal to -0.0; comparing
        // the bytes does neither.
        if (std::memcmp(&(a.*field), &(b.*field), sizeof(double)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Why a window shows no results: past its expiry a warrant is worth its intrinsic value at any
// volatility, so the date is the reason no quote fits; the figures are the engine's own either
// way.
TEST(EvaluateForShowTest, TellsAnExpiredWarrantFromOneNoVolatilityFits) {
    struct Case {
        WarrantInputs warrant;
        EvaluationFailure expected;
        const char* note;
    };
    // The second and third rows differ only in the expiry date, so the date alone must turn
    // NoVolatility into Expired. The fourth is expired as well but has no quotes, which fixes the
    // order of the checks.
    const Case cases[] = {
        {{.daysToExpiry = -10, .priceL = 4.5, .priceH = 5.5},
         EvaluationFailure::Expired,
         "10 days past expiry, out of the money"},
        {{.kind = 1, .daysToExpiry = -1, .priceL = 4.5, .priceH = 5.5},
         EvaluationFailure::Expired,
         "a put a day past expiry quoted under its intrinsic value 10"},
        {{.kind = 1, .priceL = 4.5, .priceH = 5.5},
         EvaluationFailure::NoVolatility,
         "the same put before its expiry"},
        {{.daysToExpiry = -10, .priceL = 0, .priceH = 0},
         EvaluationFailure::QuotesNotPositive,
         "no quotes: that comes first"},
        {{.priceL = 4.5, .priceH = 5.5}, EvaluationFailure::None, "a call a volatility fits"},
    };
    for (const Case& c : cases) {
        CWarrant shown = MakeWarrant(c.warrant);
        // Has to be copied before EvaluateForShow writes its results into shown.
        CWarrant plain = shown;
        EXPECT_EQ(EvaluateForShow(shown), c.expected) << c.note;
        // Without positive quotes the copy stays as built, so EvaluateForShow must leave these
        // fields alone there, whereas Evaluate would still write the mid quote.
        if (c.expected != EvaluationFailure::QuotesNotPositive) {
            plain.Evaluate();
        }
        EXPECT_TRUE(SameBits(shown, plain)) << c.note;
        EXPECT_EQ(SpreadEvaluated(c.expected), c.expected != EvaluationFailure::QuotesNotPositive)
            << c.note;
    }
}
