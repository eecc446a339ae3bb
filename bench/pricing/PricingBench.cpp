// Speed of the engine's primitives, solves, evaluations and the graph-2 grid.
// DoNotOptimize takes const references only: its lvalue overload corrupts doubles under GCC 12
// with Google Benchmark 1.7.1.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "PathGrid.h"
#include "Valuation.h"
#include "Warrant.h"

namespace {

const CTime kToday{1705276800};

CTime DaysAfter(CTime t, int days) {
    return t + CTimeSpan(std::int64_t{days} * 86400);
}

template <class T>
void Keep(const T& value) {
    benchmark::DoNotOptimize(value);
}

// The example call: quotes 4.5 and 5.5, S 1000, K 1100, ratio 0.1, 0.1 % interest, 1 %
// dividend, expiring after the given number of days.
CWarrant ExampleCall(int days = 180) {
    CWarrant w;
    w.m_Kind = WarrantKind::Call;
    w.m_PriceL = 4.5;
    w.m_PriceH = 5.5;
    w.m_MidPrice = 5.0;
    w.m_StockPrice = 1000;
    w.m_StrikePrice = 1100;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 1.0;
    w.m_Today = kToday;
    w.m_Expiry = DaysAfter(kToday, days);
    w.m_ForecastDate = DaysAfter(kToday, 30);
    return w;
}

void BM_NormalCdf(benchmark::State& state, double x) {
    for (auto _ : state) {
        Keep(NormalCdf(x));
    }
}
BENCHMARK_CAPTURE(BM_NormalCdf, x_0 .1, 0.1);
BENCHMARK_CAPTURE(BM_NormalCdf, x_1, 1.0);
BENCHMARK_CAPTURE(BM_NormalCdf, x_3, 3.0);
BENCHMARK_CAPTURE(BM_NormalCdf, x_6, 6.0);
BENCHMARK_CAPTURE(BM_NormalCdf, x_minus6, -6.0);

void BM_WarrantValue(benchmark::State& state) {
    const CWarrant w = ExampleCall();
    for (auto _ : state) {
        Keep(w.ValueAt(30, 1000));
    }
}
BENCHMARK(BM_WarrantValue);

void BM_SolveVolatility(benchmark::State& state) {
    CWarrant w = ExampleCall();
    for (auto _ : state) {
        w.SolveVolatility();
        Keep(w.m_Volatility);
    }
}
BENCHMARK(BM_SolveVolatility);

// The call's share price for a value of `target` thirty days on, at its implied volatility.
CWarrant StockPriceTarget(double target) {
    CWarrant w = ExampleCall();
    w.SolveVolatility();
    w.m_MidPrice = target;
    w.m_Today = DaysAfter(kToday, 30);
    return w;
}

void BM_SolveStockPrice(benchmark::State& state, double target) {
    const CWarrant prepared = StockPriceTarget(target);
    for (auto _ : state) {
        CWarrant w = prepared;
        Keep(w.SolveStockPrice());
    }
}
BENCHMARK_CAPTURE(BM_SolveStockPrice, first_range, 10.0);
BENCHMARK_CAPTURE(BM_SolveStockPrice, third_range, 100.0);
BENCHMARK_CAPTURE(BM_SolveStockPrice, failing, 0.0);

void BM_Evaluate(benchmark::State& state, int mode, double forecastPrice) {
    CWarrant prepared = ExampleCall();
    prepared.m_ForecastMode = mode;
    prepared.m_ForecastStockPrice = 1100;
    prepared.m_ForecastPrice = forecastPrice;
    for (auto _ : state) {
        CWarrant w = prepared;
        Keep(w.Evaluate());
    }
}
BENCHMARK_CAPTURE(BM_Evaluate, mode0, kGivenStockPrice, 0.0);
BENCHMARK_CAPTURE(BM_Evaluate, mode2_solvable, kGivenWarrantPrice, 10.0);
BENCHMARK_CAPTURE(BM_Evaluate, mode2_unsolvable, kGivenWarrantPrice, 0.0);

// The grid as the graph window computes it, for an evaluated copy, on as many threads as the
// benchmark's argument says (1: the calling thread alone; 0: as many as the window uses).
void RunPathGrid(benchmark::State& state, CWarrant w) {
    const CTime savedToday = w.m_Today;
    w.Evaluate();
    const int nDays = static_cast<int>(w.m_DaysLeft);
    const auto workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        Keep(ComputePathGrid(w, savedToday, w.m_MidPrice, nDays, workers));
    }
}

void BM_PathGrid_Call730(benchmark::State& state) {
    RunPathGrid(state, ExampleCall(730));
}
BENCHMARK(BM_PathGrid_Call730)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);

void BM_PathGrid_Call1460(benchmark::State& state) {
    RunPathGrid(state, ExampleCall(1460));
}
BENCHMARK(BM_PathGrid_Call1460)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);

// The example call's put at a strike of 900, as quoted, over four years.
void BM_PathGrid_Put1460(benchmark::State& state) {
    CWarrant w = ExampleCall(1460);
    w.m_Kind = WarrantKind::Put;
    w.m_StrikePrice = 900;
    RunPathGrid(state, w);
}
BENCHMARK(BM_PathGrid_Put1460)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);

// A deep put quoted at its value near the floor: 125 % and 150 % of the mid quote are out of
// reach on every day, and with no shares per warrant nothing can be reached at all.
void BM_PathGrid_PutMostlyFailing730(benchmark::State& state) {
    CWarrant w = ExampleCall(730);
    w.m_Kind = WarrantKind::Put;
    w.m_StockPrice = 200;
    w.m_StrikePrice = 1000;
    w.m_PriceL = w.m_PriceH = w.ValueAt(30, 200);
    RunPathGrid(state, w);
}
BENCHMARK(BM_PathGrid_PutMostlyFailing730)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Arg(1)
    ->Arg(0);

void BM_PathGrid_AllFailing730(benchmark::State& state) {
    // No volatility fits a quote when every value is 0, so the copy is given one as if it had.
    CWarrant w = ExampleCall(730);
    w.m_Ratio = 0;
    w.m_Volatility = 30;
    for (auto _ : state) {
        Keep(ComputePathGrid(w, w.m_Today, w.m_MidPrice, 730));
    }
}
BENCHMARK(BM_PathGrid_AllFailing730)->Unit(benchmark::kMillisecond);

}  // namespace
