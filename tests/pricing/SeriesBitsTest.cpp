// The engine sums the two normal-distribution series of a valuation side by side; these tests
// hold it to the bits of the plain algorithm, one series summed one term at a time.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "ExpLog.h"
#include "ReferenceSeries.h"
#include "Valuation.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::TermByTermNormalCdf;

// The valuation model written out with the term-by-term series.
double TermByTermWarrantValue(double volatility, double stockPrice, std::int32_t kind,
                              double strikePrice, double ratio, double interestRate,
                              double dividend, CTime expiry, CTime today) {
    const double S = stockPrice >= 1.0 ? stockPrice : 1.0;
    const double K = strikePrice;
    double T = YearsToExpiry(expiry, today);
    if (T == 0) {
        T = 1e-10;
    }
    const double v = volatility * 0.01;
    const double r = interestRate * 0.01;
    const double q = dividend * 0.01;
    const double sigmaRootT = v * std::sqrt(T);
    if (sigmaRootT <= 0 || K <= 0) {
        return 0.0;
    }
    const double logMoneyness = CorrectlyRoundedLog(S / K);
    const double d1 = (logMoneyness + (r - q + v * v / 2) * T) / sigmaRootT;
    const double d2 = (logMoneyness + (r - q - v * v / 2) * T) / sigmaRootT;
    const double forward = S * CorrectlyRoundedExp(-q * T);
    const double discountedStrike = K * CorrectlyRoundedExp(-r * T);
    if (kind == 0) {
        return ratio *
               (forward * TermByTermNormalCdf(d1) - discountedStrike * TermByTermNormalCdf(d2));
    }
    return ratio *
           (discountedStrike * TermByTermNormalCdf(-d2) - forward * TermByTermNormalCdf(-d1));
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

TEST(SeriesBitsTest, NormalCdfAtEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    const double xs[] = {0.0, -0.0, 1e-300, -1e-300, 5e-324, 1e-8, 1,  -1,  8.5,  -8.5,
                         8.7, 9.9,  10,     -10,     37.5,   39,   40, inf, -inf, std::nan("")};
    for (double x : xs) {
        EXPECT_EQ(Bits(NormalCdf(x)), Bits(TermByTermNormalCdf(x))) << "x = " << x;
        const auto pair = NormalCdfPair(x, -x);
        EXPECT_EQ(Bits(pair[0]), Bits(TermByTermNormalCdf(x))) << "x = " << x;
        EXPECT_EQ(Bits(pair[1]), Bits(TermByTermNormalCdf(-x))) << "x = " << -x;
    }
}

// Every pair from arguments whose series end far apart (one lane settled early, or needing no
// series, while the other runs on to its last block or past it), and from either side of a few
// multiples of 1/16, where the engine's guess of the terms needed can change.
TEST(SeriesBitsTest, NormalCdfPairOfSeriesEndingFarApart) {
    std::vector<double> xs = {0.0, 1e-300, -5e-324, 1e-8, 0.3,  -1, 3,
                              -6,  8.5,    -8.6,    8.7,  -9.9, 10, 40};
    for (double step : {0.0625, 0.5, 1.5, 4.0625, 7.9375}) {
        xs.push_back(step);
        xs.push_back(-std::nextafter(step, 0.0));
        xs.push_back(std::nextafter(step, 10.0));
    }
    for (double a : xs) {
        for (double b : xs) {
            const auto pair = NormalCdfPair(a, b);
            EXPECT_EQ(Bits(pair[0]), Bits(TermByTermNormalCdf(a))) << "a = " << a << ", b = " << b;
            EXPECT_EQ(Bits(pair[1]), Bits(TermByTermNormalCdf(b))) << "a = " << a << ", b = " << b;
        }
    }
}

// Pairs of arguments as valuations produce them, and far beyond: both lanes settle at different
// terms, one lane may need no series at all.
TEST(SeriesBitsTest, NormalCdfPairOverAMillionArguments) {
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> anywhere(-12, 12);
    std::uniform_real_distribution<double> exponent(-300, 1);
    for (int i = 0; i < 1'000'000; ++i) {
        const double a = anywhere(random);
        const double b = i % 8 == 0 ? std::pow(10.0, exponent(random)) * (i % 16 ? 1 : -1)
                                    : a - anywhere(random) * 0.25;
        const auto pair = NormalCdfPair(a, b);
        ASSERT_EQ(Bits(pair[0]), Bits(TermByTermNormalCdf(a))) << "a = " << a << ", b = " << b;
        ASSERT_EQ(Bits(pair[1]), Bits(TermByTermNormalCdf(b))) << "a = " << a << ", b = " << b;
    }
}

// A million valuations of calls and puts over wide inputs: the same bits as the plain model.
TEST(SeriesBitsTest, WarrantValueOverAMillionInputs) {
    std::mt19937_64 random(20261222);
    const auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int i = 0; i < 1'000'000; ++i) {
        const std::int32_t kind = i % 2;
        const double volatility = std::exp(uniform(std::log(0.01), std::log(1000.0)));
        const double strike = uniform(10, 5000);
        const double stock = strike * std::exp(uniform(-2, 2));
        const double ratio = i % 3 == 0 ? 1.0 : 0.1;
        const double interest = uniform(0, 10);
        const double dividend = uniform(0, 10);
        const CTime expiry = DaysAfter(kToday, std::floor(uniform(-5, 3650)));
        const double engine = WarrantValue(volatility, stock, KindOfNumber(kind), strike, ratio,
                                           interest, dividend, expiry, kToday);
        const double plain = TermByTermWarrantValue(volatility, stock, kind, strike, ratio,
                                                    interest, dividend, expiry, kToday);
        ASSERT_EQ(Bits(engine), Bits(plain))
            << "kind " << kind << ", vol " << volatility << ", S " << stock << ", K " << strike
            << ", r " << interest << ", q " << dividend << ", engine " << engine << ", plain "
            << plain;
    }
}

// The engine runs as many blocks of terms as its start-up table predicts for the bin of |x|
// (sixteenths) and never tests for more: every bin's ends, the doubles beside them and a dense
// spread across each bin, on both sides of zero, need no more than that.
TEST(SeriesBitsTest, NormalCdfAcrossEveryBinOfTheBlockPrediction) {
    constexpr int kBins = 160;  // |x| below 10
    constexpr int kSamplesPerBin = 2048;
    for (int bin = 0; bin < kBins; ++bin) {
        const double low = bin / 16.0;
        const double high = (bin + 1) / 16.0;
        std::vector<double> xs = {low, std::nextafter(low, 10.0), std::nextafter(high, 0.0)};
        for (int i = 1; i < kSamplesPerBin; ++i) {
            xs.push_back(low + (high - low) * i / kSamplesPerBin);
        }
        for (double x : xs) {
            for (double z : {x, -x}) {
                ASSERT_EQ(Bits(NormalCdf(z)), Bits(TermByTermNormalCdf(z))) << "x = " << z;
            }
        }
    }
}

}  // namespace
