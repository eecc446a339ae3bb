// One valuation of the engine beside QuantLib's blackFormula, the yardstick, on the same 4096
// spread-out quotes: calls and puts, share prices around the strike, a week to two years,
// 10 % to 80 %. In the first two benchmarks each iteration values the next quote, so the time
// shown is that of one valuation; the third runs the two in turn and gives their ratio. QuantLib is
// given what it needs as any caller would compute it (forward, discount factor, standard
// deviation), and the engine's shares per warrant are applied to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <ql/pricingengines/blackformula.hpp>

#include "Valuation.h"

namespace {

const CTime kToday{1705276800};
constexpr double kRatio = 0.1;

struct Quote {
    std::int32_t kind;
    double volatility;  // percent per year
    double stock;
    double strike;
    double interest;  // percent per year
    double dividend;  // percent per year
    int days;
};

std::vector<Quote> SpreadOutQuotes() {
    std::mt19937_64 random(4096);
    const auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    std::vector<Quote> quotes(4096);
    for (Quote& q : quotes) {
        q.kind = uniform(0, 1) < 0.5 ? 0 : 1;
        q.volatility = uniform(10, 80);
        q.strike = uniform(500, 3000);
        q.stock = q.strike * std::exp(uniform(-0.5, 0.5));
        q.interest = uniform(0, 2);
        q.dividend = uniform(0, 3);
        q.days = static_cast<int>(uniform(7, 730));
    }
    return quotes;
}

const std::vector<Quote> kQuotes = SpreadOutQuotes();

double EngineValue(const Quote& q) {
    const CTime expiry = kToday + CTimeSpan(std::int64_t{q.days} * 86400);
    return WarrantValue(q.volatility, q.stock, KindOfNumber(q.kind), q.strike, kRatio, q.interest,
                        q.dividend, expiry, kToday);
}

double QuantLibValue(const Quote& q) {
    const double T = q.days / 365.0;
    const double r = q.interest * 0.01;
    const double d = q.dividend * 0.01;
    const double forward = q.stock * std::exp((r - d) * T);
    const double discount = std::exp(-r * T);
    const double stdDev = q.volatility * 0.01 * std::sqrt(T);
    const auto type = q.kind == 0 ? QuantLib::Option::Call : QuantLib::Option::Put;
    return kRatio * QuantLib::blackFormula(type, q.strike, forward, stdDev, discount);
}

template <double (*Value)(const Quote&)>
void BM_OneValuation(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double value = Value(kQuotes[i]);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % kQuotes.size();
    }
}
BENCHMARK(BM_OneValuation<EngineValue>)->Name("BM_WarrantValue");
BENCHMARK(BM_OneValuation<QuantLibValue>)->Name("BM_QuantLibBlackFormula");

// Nanoseconds per valuation over all 4096 quotes.
template <double (*Value)(const Quote&)>
double TimeAllQuotes() {
    const auto start = std::chrono::steady_clock::now();
    for (const Quote& q : kQuotes) {
        const double value = Value(q);
        benchmark::DoNotOptimize(value);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(kQuotes.size());
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The two side by side: each iteration values all quotes with the engine, then with QuantLib,
// so a machine busy with other work slows both alike. Counters: the median nanoseconds per
// valuation of each, and the median of the ratios.
void BM_SideBySide(benchmark::State& state) {
    std::vector<double> engine, quantLib, ratio;
    for (auto _ : state) {
        engine.push_back(TimeAllQuotes<EngineValue>());
        quantLib.push_back(TimeAllQuotes<QuantLibValue>());
        ratio.push_back(engine.back() / quantLib.back());
    }
    state.counters["engine_ns"] = Median(engine);
    state.counters["quantlib_ns"] = Median(quantLib);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace
