#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GoldenSection.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::MakeWarrant;
using pricing_test::WarrantInputs;

TEST(GoldenSectionTest, Minima) {
    struct Case {
        double lo;
        double hi;
        double (*objective)(double);
        double expected;
        double tolerance;
        const char* note;
    };
    const auto parabola = [](double s) { return (s - 3) * (s - 3); };
    const auto flat = [](double) { return 1.0; };
    const auto falling = [](double s) { return -s; };
    const auto nan = [](double) { return std::nan(""); };
    const Case cases[] = {
        {0, 10, parabola, 3, 4e-11, "interior minimum"},
        {0, 1000, flat, 1.79e-10, 1e-12, "ties move to the lower end"},
        {1000, 0, flat, 1.79e-10, 1e-12, "ends given the other way round"},
        {0, 1000, falling, 1000 - 1.8e-10, 1e-11, "falling toward the upper end"},
        {0, 1000, nan, 1.79e-10, 1e-12, "not a number counts as a tie"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GoldenSectionMinimize(c.lo, c.hi, 1e-10, c.objective), c.expected, c.tolerance)
            << c.note;
    }
}

// How closely an answer's value must match the target in both solves: 1e-8 of ratio x strike.
double MatchTolerance(const CWarrant& w) {
    return 1e-8 * std::fabs(w.m_Ratio * w.m_StrikePrice);
}

TEST(SolveVolatilityTest, ImpliedVolatility) {
    struct Case {
        WarrantInputs warrant;
        double mid;
        double expected;
        double tolerance;
        const char* note;
    };
    // Deep in the money the value stays at its discounted intrinsic value up to a few percent,
    // and the search, misled by the flat stretch, ended at 1.8e-10 %, where the value is not
    // the mid quote.
    const WarrantInputs flatCall = {.stock = 1658.4274399522149,
                                    .strike = 1000,
                                    .interest = 0.23843992926026458,
                                    .dividend = 2.2577927565415044,
                                    .daysToExpiry = 564};
    const WarrantInputs flatCall2 = {.stock = 2005.6364255511974,
                                     .strike = 1000,
                                     .interest = 2.9335506834255121,
                                     .dividend = 0.96056473601905656,
                                     .daysToExpiry = 25};
    // A put at exactly its value at the low end: a genuine match, kept.
    const WarrantInputs deepPut = {.kind = 1, .stock = 700};
    const double deepPutFloor = MakeWarrant(deepPut).ValueAt(1e-10, 700);
    const Case cases[] = {
        {{}, 5.0, 31.7969, 5e-5, "the example call"},
        {flatCall, MakeWarrant(flatCall).ValueAt(7.7855805601479888, flatCall.stock),
         7.7855805601479888, 1e-6, "flat stretch misled the search"},
        {flatCall2, MakeWarrant(flatCall2).ValueAt(53.497950125729091, flatCall2.stock),
         53.497950125729091, 1e-6, "flat stretch misled the search"},
        {deepPut, deepPutFloor, 0, 1e-9, "at the value of the low end"},
    };
    for (const Case& c : cases) {
        CWarrant w = MakeWarrant(c.warrant);
        w.m_MidPrice = c.mid;
        ASSERT_EQ(w.SolveVolatility(), 1) << c.note;
        EXPECT_NEAR(w.m_Volatility, c.expected, c.tolerance) << c.note;
        EXPECT_NEAR(w.ValueAt(w.m_Volatility, w.m_StockPrice), c.mid, MatchTolerance(w)) << c.note;
    }
}

// A mid quote out of the model's reach from 0 % to 1000 % has no volatility: the solve fails
// and leaves the record alone (it used to report 1.8e-10 % or 1000 %).
TEST(SolveVolatilityTest, NoVolatilityFits) {
    struct Case {
        WarrantInputs warrant;
        double mid;
        const char* note;
    };
    const WarrantInputs deepPut = {.kind = 1, .stock = 700};
    const double deepPutFloor = MakeWarrant(deepPut).ValueAt(1e-10, 700);
    const Case cases[] = {
        {{.stock = 1200}, 5.0, "call quoted below its discounted intrinsic value 9.4"},
        {deepPut, deepPutFloor - 0.01, "put quoted just below its discounted intrinsic value"},
        {{}, 200.0, "above the value at 1000 %"},
        {{.ratio = 0}, 5.0, "no shares per warrant: every value is 0"},
        {{.strike = 0}, 5.0, "strike 0: every value is 0"},
    };
    for (const Case& c : cases) {
        CWarrant w = MakeWarrant(c.warrant);
        w.m_MidPrice = c.mid;
        w.m_Volatility = 42;
        EXPECT_EQ(w.SolveVolatility(), 0) << c.note << ", answer " << w.m_Volatility;
        EXPECT_EQ(w.m_Volatility, 42) << c.note;
    }
}

// A copy prepared as the forecast prepares it: target value, date and volatility.
CWarrant StockPriceTarget(CWarrant w, double target, double daysLater, double volatility) {
    w.m_MidPrice = target;
    w.m_Today = DaysAfter(kToday, daysLater);
    w.m_Volatility = volatility;
    w.m_StockPrice = -123;  // plays no part, and shows when a failure leaves it alone
    return w;
}

TEST(SolveStockPriceTest, Answers) {
    struct Case {
        WarrantInputs warrant;
        double target;
        double daysLater;
        double expected;
        double tolerance;
        const char* note;
    };
    const Case cases[] = {
        {{}, 10.0, 30, 1123.42, 5e-3, "first range [1, 1466.67]"},
        {{}, 100.0, 30, 2108.13, 5e-3, "third range [1, 2200]"},
        {{.strike = 0}, 10.0, 30, 0.0, 0, "strike 0: the strike at once"},
        {{.strike = -5}, 10.0, 30, -5.0, 0, "negative strike: the strike at once"},
        {{.kind = 1, .strike = 1100, .daysToExpiry = -10},
         11.0,
         20,
         990,
         1e-5,
         "expired put at its intrinsic value"},
    };
    for (const Case& c : cases) {
        CWarrant w = StockPriceTarget(MakeWarrant(c.warrant), c.target, c.daysLater, 31.7969);
        ASSERT_EQ(w.SolveStockPrice(), 1) << c.note;
        EXPECT_NEAR(w.m_StockPrice, c.expected, c.tolerance) << c.note;
    }
}

TEST(SolveStockPriceTest, FailuresLeaveTheRecordAlone) {
    struct Case {
        WarrantInputs warrant;
        double target;
        double volatility;
        const char* note;
    };
    // The put's value at 200 is near its largest; 1.25 times it is out of reach. Far out of the
    // money the series' noise can stop a search at about 41,953, where the value is 4e-14.
    const WarrantInputs deepPut = {.kind = 1, .stock = 200, .strike = 1000, .daysToExpiry = 730};
    const double putTarget = 1.25 * MakeWarrant(deepPut).ValueAt(30, 200);
    const Case cases[] = {
        {{}, 0.0, 31.7969, "call, target 0: least at the fixed end 1.0"},
        {{}, -1.0, 31.7969, "call, negative target"},
        {{.kind = 1}, 200.0, 31.7969, "put above its value at the floor"},
        {deepPut, putTarget, 30, "put out of reach, noisy tail"},
        {{.ratio = 0}, 5.0, 31.7969, "ratio 0: every value is 0"},
        // A put is never worth less than 0; far out of the money a search can stop at an
        // interior point of the series' noise, which is no answer.
        {{.kind = 1}, -1.0, 31.7969, "put, negative target"},
        {{.kind = 1, .daysToExpiry = 760}, -0.5, 30, "put, negative target, long life"},
    };
    for (const Case& c : cases) {
        CWarrant w = StockPriceTarget(MakeWarrant(c.warrant), c.target, 0, c.volatility);
        EXPECT_EQ(w.SolveStockPrice(), 0) << c.note << ", answer " << w.m_StockPrice;
        EXPECT_EQ(w.m_StockPrice, -123) << c.note;
    }
}

// One day before expiry the call is worth exactly 0 below about 900, so the first search ends at
// the fixed end 1.0 although the target lies higher up; the next, wider range finds it.
TEST(SolveStockPriceTest, CallWorthNothingOverMostOfTheFirstRange) {
    CWarrant w = StockPriceTarget(MakeWarrant({.daysToExpiry = 30}), 0, 29, 41.7475);
    ASSERT_EQ(w.ValueAt(w.m_Volatility, 880), 0.0) << "the fixture needs the flat part";
    w.m_MidPrice = w.ValueAt(w.m_Volatility, 1110);
    ASSERT_EQ(w.SolveStockPrice(), 1);
    EXPECT_NEAR(w.m_StockPrice, 1110, 1e-5);
}

// Puts just out of the money with a few days left at 5 %: rounding noise of about 5e-14 misled
// the search to a share price whose value is not the target, and the solve failed although the
// target lies between the values at the ends of the range. Bisecting that range finds it.
TEST(SolveStockPriceTest, NoiseMisledSearchIsBisected) {
    struct Case {
        double daysToExpiry;
        double stock;
    };
    const Case cases[] = {
        {6, 1024.975991579877},  {3, 1019.516206155257}, {6, 1027.6824218305096},
        {6, 1020.7552735764453}, {6, 1022.932005438517},
    };
    for (const Case& c : cases) {
        const CWarrant put =
            MakeWarrant({.kind = 1, .strike = 1000, .daysToExpiry = c.daysToExpiry});
        const double target = put.ValueAt(5, c.stock);
        CWarrant w = StockPriceTarget(put, target, 0, 5);
        ASSERT_EQ(w.SolveStockPrice(), 1) << c.daysToExpiry << " days, S " << c.stock;
        EXPECT_NEAR(w.ValueAt(5, w.m_StockPrice), target, MatchTolerance(w));
    }
}

// Strikes below 0.75 start with ranges whose ends are swapped ([4K/3, 1.0] ...); the solve
// widens past them as before.
TEST(SolveStockPriceTest, SmallStrikeWidensPastSwappedRanges) {
    for (int kind : {0, 1}) {
        const CWarrant base = MakeWarrant({.kind = kind, .strike = 0.5, .ratio = 1});
        CWarrant w = StockPriceTarget(base, base.ValueAt(40, 1.2), 0, 40);
        ASSERT_EQ(w.SolveStockPrice(), 1) << "kind " << kind;
        EXPECT_NEAR(w.m_StockPrice, 1.2, 1e-6) << "kind " << kind;
    }
}

// Implied volatility reproduces the value it came from, and the share-price solve the share
// price, over calls and puts in and out of the money, short and long lives.
TEST(SolverPropertyTest, RoundTrips) {
    for (int kind : {0, 1}) {
        for (double stock : {700.0, 1000.0, 1100.0, 1400.0, 2500.0}) {
            for (double days : {20.0, 180.0, 730.0}) {
                for (double volatility : {12.0, 35.0, 90.0}) {
                    CWarrant w = MakeWarrant({.kind = kind, .stock = stock, .daysToExpiry = days});
                    const double value = w.ValueAt(volatility, stock);
                    if (value < 1e-3 || w.ValueAt(volatility + 1, stock) - value < 1e-4) {
                        continue;  // too flat to tell share prices or volatilities apart
                    }
                    const auto note = testing::Message()
                                      << "kind " << kind << ", S " << stock << ", " << days
                                      << " days, vol " << volatility << ", value " << value;
                    w.m_MidPrice = value;
                    w.SolveVolatility();
                    EXPECT_NEAR(w.ValueAt(w.m_Volatility, stock), value, 1e-9) << note;

                    CWarrant s = StockPriceTarget(w, value, 0, volatility);
                    ASSERT_EQ(s.SolveStockPrice(), 1) << note;
                    EXPECT_NEAR(s.m_StockPrice, stock, 1e-4) << note;
                }
            }
        }
    }
}

// A spread of warrants drawn with a fixed seed: calls and puts, in and out of the money, one day
// to four years, 1 % to 200 %, rates and yields of 0 to 5 %.
class WarrantSampler {
  public:
    explicit WarrantSampler(std::uint64_t seed) : m_Random(seed) {}

    CWarrant Next() {
        CWarrant w = MakeWarrant({.kind = Uniform(0, 1) < 0.5 ? 0 : 1,
                                  .stock = 1000 * std::exp(Uniform(-1.2, 1.2)),
                                  .strike = 1000,
                                  .ratio = Uniform(0, 1) < 0.5 ? 0.1 : 1.0,
                                  .interest = Uniform(0, 5),
                                  .dividend = Uniform(0, 5),
                                  .daysToExpiry = std::floor(Uniform(1, 1460))});
        w.m_Volatility = Uniform(1, 200);
        return w;
    }
    // Where rounding noise used to mislead the share-price search: puts near the money with 1 to
    // 10 days left at 5 %.
    CWarrant NextShortPut() {
        CWarrant w = MakeWarrant({.kind = 1,
                                  .stock = 1000 * Uniform(0.95, 1.05),
                                  .strike = 1000,
                                  .daysToExpiry = std::floor(Uniform(1, 11))});
        w.m_Volatility = 5;
        return w;
    }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution(lo, hi)(m_Random);
    }

  private:
    std::mt19937_64 m_Random;
};

// True when target lies between a and b by more than the match tolerance.
bool ClearlyBetween(double target, double a, double b, double tolerance) {
    return target > std::min(a, b) + tolerance && target < std::max(a, b) - tolerance;
}

// Every mid quote that some volatility from 0 % to 1000 % reproduces is solved, and every
// answer reproduces its mid quote; a quote out of reach fails. Most quotes are model values,
// the rest anywhere from half to twice one.
TEST(SolverPropertyTest, VolatilityOfEveryReachableQuote) {
    WarrantSampler sampler(20261222);
    int solved = 0;
    for (int i = 0; i < 100'000; ++i) {
        CWarrant w = sampler.Next();
        const double modelValue = w.ValueAt(w.m_Volatility, w.m_StockPrice);
        w.m_MidPrice = i % 4 == 0 ? modelValue * sampler.Uniform(0.5, 2) : modelValue;
        const double tolerance = MatchTolerance(w);
        const bool inReach = ClearlyBetween(w.m_MidPrice, w.ValueAt(1e-10, w.m_StockPrice),
                                            w.ValueAt(1000, w.m_StockPrice), tolerance);
        const auto note = testing::Message()
                          << "sample " << i << ", kind " << static_cast<int>(w.m_Kind) << ", S "
                          << w.m_StockPrice << ", mid " << w.m_MidPrice;
        if (!w.SolveVolatility()) {
            ASSERT_FALSE(inReach) << note;
            continue;
        }
        ++solved;
        ASSERT_NEAR(w.ValueAt(w.m_Volatility, w.m_StockPrice), w.m_MidPrice, tolerance) << note;
    }
    EXPECT_GT(solved, 80'000) << "the sample should be mostly solvable";
}

// The same for the share price: every target between the values at 1.0 and at the top of the
// widest range is solved, and every answer gives its target. A quarter of the sample are short
// puts near the money at 5 %, where rounding noise misled the search.
TEST(SolverPropertyTest, SharePriceOfEveryReachableTarget) {
    WarrantSampler sampler(11);
    int solved = 0;
    for (int i = 0; i < 100'000; ++i) {
        CWarrant w = i % 4 == 0 ? sampler.NextShortPut() : sampler.Next();
        w.m_MidPrice = w.ValueAt(w.m_Volatility, 1000 * std::exp(sampler.Uniform(-0.5, 0.5)));
        const double tolerance = MatchTolerance(w);
        const double widest = 1000 * (1 + 1000.0 / 3);
        const bool inReach = ClearlyBetween(w.m_MidPrice, w.ValueAt(w.m_Volatility, 1.0),
                                            w.ValueAt(w.m_Volatility, widest), tolerance);
        const auto note = testing::Message()
                          << "sample " << i << ", kind " << static_cast<int>(w.m_Kind) << ", vol "
                          << w.m_Volatility << ", target " << w.m_MidPrice;
        if (!w.SolveStockPrice()) {
            ASSERT_FALSE(inReach) << note;
            continue;
        }
        ++solved;
        ASSERT_NEAR(w.ValueAt(w.m_Volatility, w.m_StockPrice), w.m_MidPrice, tolerance) << note;
    }
    EXPECT_GT(solved, 80'000) << "the sample should be mostly solvable";
}

}  // namespace
