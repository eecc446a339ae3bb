// One valuation of the engine beside QuantLib's blackFormula, the yardstick, on two sets of 4096
// inputs: spread-out quotes (calls and puts, share prices around the strike, a week to two
// years, 10 % to 80 %) and the book set of tests/pricing/BookQuotes.h (what a private
// investor's book holds: deep in and out of the money, short lives, four share ratios). In the
// BM_WarrantValue and BM_QuantLibBlackFormula benchmarks each iteration values the next quote, so
// the time shown is that of one valuation; BM_SideBySide runs the two in turn and gives their
// ratio. QuantLib is given what it needs as any caller would compute it (forward, discount
// factor, standard deviation), and the engine's shares per warrant are applied to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <ql/pricingengines/blackformula.hpp>

#include "BookQuotes.h"
#include "Valuation.h"

namespace {

const CTime kToday{1705276800};

using Quote = pricing_test::BookQuote;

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
        q.ratio = 0.1;
    }
    return quotes;
}

const std::vector<Quote> kSpreadOut = SpreadOutQuotes();
const std::vector<Quote> kBook = pricing_test::BookQuotes();

double EngineValue(const Quote& q) {
    const CTime expiry = kToday + CTimeSpan(std::int64_t{q.days} * 86400);
    return WarrantValue(q.volatility, q.stock, KindOfNumber(q.kind), q.strike, q.ratio, q.interest,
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
    return q.ratio * QuantLib::blackFormula(type, q.strike, forward, stdDev, discount);
}

template <double (*Value)(const Quote&)>
void BM_OneValuation(benchmark::State& state, const std::vector<Quote>* quotes) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double value = Value((*quotes)[i]);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % quotes->size();
    }
}
const auto BM_WarrantValue = BM_OneValuation<EngineValue>;
const auto BM_QuantLibBlackFormula = BM_OneValuation<QuantLibValue>;
BENCHMARK_CAPTURE(BM_WarrantValue, spread_out, &kSpreadOut);
BENCHMARK_CAPTURE(BM_QuantLibBlackFormula, spread_out, &kSpreadOut);
BENCHMARK_CAPTURE(BM_WarrantValue, book, &kBook);
BENCHMARK_CAPTURE(BM_QuantLibBlackFormula, book, &kBook);

// Nanoseconds per valuation over all 4096 quotes.
template <double (*Value)(const Quote&)>
double TimeAllQuotes(const std::vector<Quote>& quotes) {
    const auto start = std::chrono::steady_clock::now();
    for (const Quote& q : quotes) {
        const double value = Value(q);
        benchmark::DoNotOptimize(value);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(quotes.size());
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The two side by side: each iteration values all quotes with the engine, then with QuantLib,
// so a machine busy with other work slows both alike. Counters: the median nanoseconds per
// valuation of each, and the median of the ratios.
void BM_SideBySide(benchmark::State& state, const std::vector<Quote>* quotes) {
    std::vector<double> engine, quantLib, ratio;
    for (auto _ : state) {
        engine.push_back(TimeAllQuotes<EngineValue>(*quotes));
        quantLib.push_back(TimeAllQuotes<QuantLibValue>(*quotes));
        ratio.push_back(engine.back() / quantLib.back());
    }
    state.counters["engine_ns"] = Median(engine);
    state.counters["quantlib_ns"] = Median(quantLib);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK_CAPTURE(BM_SideBySide, spread_out, &kSpreadOut)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideBySide, book, &kBook)->Unit(benchmark::kMicrosecond);

}  // namespace
