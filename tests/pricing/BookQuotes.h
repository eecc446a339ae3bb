// 4096 valuation inputs of the kind a private investor's book holds, taken in turn by the
// valuation benchmark and recorded bit for bit by the pricing tests: shares of 100 to 30,000 yen
// and strikes 0.6 to 1.6 times the share (both log-uniform), 10 to 80 % volatility, 7 to 730
// days, 0 to 1 % interest, 0 to 3 % dividend, 0.001 / 0.01 / 0.1 / 1 share per warrant, calls
// and puts mixed at random, each worth at least 0.5 % of its shares. Deep in or out of the
// money and short lives are common here, unlike in a set of quotes around the strike.
//
// The draws use the generator's raw bits (not a library distribution, whose algorithm may differ
// between standard libraries) and the engine's correctly rounded exp and log (the C runtimes'
// differ in the last bit), so the set is the same on every platform; the 0.5 % floor is judged
// with std::erfc, not the engine's series, so the set does not move when the series does.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ExpLog.h"

namespace pricing_test {

struct BookQuote {
    std::int32_t kind;  // 0 call, 1 put
    double volatility;  // percent per year
    double stock;
    double strike;
    double ratio;     // shares per warrant
    double interest;  // percent per year
    double dividend;  // percent per year
    int days;
};

namespace book_quotes_detail {

// Uniform in [0, 1) from the top 53 bits.
inline double Unit(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1p-53;
}

inline double Uniform(std::mt19937_64& random, double lo, double hi) {
    return lo + (hi - lo) * Unit(random);
}

inline double LogUniform(std::mt19937_64& random, double lo, double hi) {
    return CorrectlyRoundedExp(Uniform(random, CorrectlyRoundedLog(lo), CorrectlyRoundedLog(hi)));
}

// Black-Scholes-Merton value per warrant by the complementary error function.
inline double PlainValue(const BookQuote& q) {
    const double T = q.days / 365.0;
    const double v = q.volatility * 0.01;
    const double r = q.interest * 0.01;
    const double d = q.dividend * 0.01;
    const double sd = v * std::sqrt(T);
    const double d1 = (CorrectlyRoundedLog(q.stock / q.strike) + (r - d + v * v / 2) * T) / sd;
    const double d2 = d1 - sd;
    const auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double stock = q.stock * CorrectlyRoundedExp(-d * T);
    const double strike = q.strike * CorrectlyRoundedExp(-r * T);
    const double perShare =
        q.kind == 0 ? stock * N(d1) - strike * N(d2) : strike * N(-d2) - stock * N(-d1);
    return q.ratio * perShare;
}

}  // namespace book_quotes_detail

inline std::vector<BookQuote> BookQuotes() {
    using namespace book_quotes_detail;
    constexpr double kRatios[] = {0.001, 0.01, 0.1, 1};
    constexpr double kLeastShareOfStock = 0.005;
    std::mt19937_64 random(31);
    std::vector<BookQuote> quotes;
    while (quotes.size() < 4096) {
        BookQuote q{};
        q.kind = Unit(random) < 0.5 ? 0 : 1;
        q.stock = LogUniform(random, 100, 30000);
        q.strike = q.stock * LogUniform(random, 0.6, 1.6);
        q.volatility = Uniform(random, 10, 80);
        q.days = 7 + static_cast<int>(random() % (730 - 7 + 1));
        q.interest = Uniform(random, 0, 1);
        q.dividend = Uniform(random, 0, 3);
        q.ratio = kRatios[random() % 4];
        if (PlainValue(q) >= kLeastShareOfStock * q.stock * q.ratio) {
            quotes.push_back(q);
        }
    }
    return quotes;
}

}  // namespace pricing_test
