// Speed of the price table: its two tables from the engine alone, and the window's whole fill
// (evaluation, both tables, models and views) from the command to a built window, offscreen.
// DoNotOptimize takes const references only (see bench/pricing).
#include <benchmark/benchmark.h>

#include <QSpinBox>
#include <cstdint>
#include <cstdlib>

#include "PriceTableDlg.h"

namespace {

const CTime kToday{1705276800};

CWarrant Example(int kind, int days) {
    CWarrant w;
    w.m_Name = "bench";
    w.m_Kind = KindOfNumber(kind);
    w.m_PriceL = kind == 0 ? 4.5 : 1.4;
    w.m_PriceH = kind == 0 ? 5.5 : 1.6;
    w.m_StockPrice = 1000;
    w.m_StrikePrice = kind == 0 ? 1100 : 900;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 1.0;
    w.m_Today = kToday;
    w.m_Expiry = kToday + CTimeSpan(std::int64_t{days} * 86400);
    w.m_ForecastDate = kToday + CTimeSpan(std::int64_t{30} * 86400);
    return w;
}

CWarrant Evaluated(int kind, int days) {
    CWarrant w = Example(kind, days);
    w.Evaluate();
    return w;
}

void BM_VolatilityTable(benchmark::State& state) {
    const CWarrant w = Evaluated(static_cast<int>(state.range(0)), 180);
    for (auto _ : state) {
        const PriceTable table = VolatilityTable(w, 20, w.m_ForecastDate);
        benchmark::DoNotOptimize(table.cells.data());
    }
}
BENCHMARK(BM_VolatilityTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DateTable(benchmark::State& state) {
    const CWarrant w = Evaluated(0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PriceTable table = DateTable(w, 20);
        benchmark::DoNotOptimize(table.cells.data());
    }
}
BENCHMARK(BM_DateTable)->Arg(180)->Arg(730)->Unit(benchmark::kMicrosecond);

// What the user waits for: the window built and both tabs filled, before it is shown.
void BM_WindowFill(benchmark::State& state) {
    CWarrantBook book;
    const CWarrant w = Example(static_cast<int>(state.range(0)), 730);
    for (auto _ : state) {
        CPriceTableDlg dialog(&book, w);
        dialog.Create();
        benchmark::DoNotOptimize(dialog.WindowExists());
    }
}
BENCHMARK(BM_WindowFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A new step: both tables recomputed and the views reset.
void BM_StepChange(benchmark::State& state) {
    CWarrantBook book;
    CPriceTableDlg dialog(&book, Example(0, 730));
    dialog.Create();
    auto* stepBox = dialog.findChild<QSpinBox*>();  // the window's one step box
    int step = 20;
    for (auto _ : state) {
        step = step == 20 ? 50 : 20;
        stepBox->setValue(step);
    }
}
BENCHMARK(BM_StepChange)->Unit(benchmark::kMillisecond);

}  // namespace
