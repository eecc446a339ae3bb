#include "PathGrid.h"

#include <cstdint>

namespace {

// Share of the mid quote that each solved column is worth; 0 marks the two constant columns.
constexpr std::array<double, kPathGridColumns> kMidQuoteShare = {1.0, 0, 0, 1.25, 0.75, 1.5, 0.5};

// The share price at which w is worth share * midPrice on w.m_Today. A failed solve leaves
// w.m_StockPrice as it stands, so the cell repeats the last successful answer.
double SolvedStockPrice(CWarrant& w, double midPrice, double share) {
    w.m_MidPrice = midPrice * share;
    w.SolveStockPrice();
    return w.m_StockPrice;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void ZeroUpperAvxState() {
    __builtin_ia32_vzeroupper();
}
#endif

// Code run before the fill (the toolkit's drawing, in its own libraries) may leave the upper
// halves of the AVX registers dirty; the solves' scalar SSE arithmetic then runs about twice as
// slowly until they are cleared. Measured on the 730-day grid: about 52 ms without, 22 ms with.
void PrepareForEngineArithmetic() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx")) {
        ZeroUpperAvxState();
    }
#endif
}

void TrackRange(PathGrid& grid, double value) {
    if (value > grid.valueMax) {
        grid.valueMax = value;
    }
    if (!(value >= grid.valueMin)) {
        grid.valueMin = value;
    }
}

}  // namespace

PathGrid ComputePathGrid(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
                         int nDays) {
    PathGrid grid;
    if (nDays < 0) {
        return grid;
    }
    PrepareForEngineArithmetic();
    CWarrant w = evaluatedCopy;
    const double currentStockPrice = evaluatedCopy.m_StockPrice;
    grid.rows.resize(static_cast<std::size_t>(nDays) + 1);
    for (int day = 0; day <= nDays; ++day) {
        PathGridRow& row = grid.rows[static_cast<std::size_t>(day)];
        w.m_Today = savedToday + CTimeSpan(std::int64_t{day} * kOneDay.GetTotalSeconds());
        row.date = w.m_Today;
        for (int column = 0; column < kPathGridColumns; ++column) {
            double value;
            if (column == kPathCurrentStock) {
                value = currentStockPrice;
            } else if (column == kPathBreakEven) {
                value = w.m_BreakEven;
            } else {
                value = SolvedStockPrice(w, savedMidPrice, kMidQuoteShare[column]);
            }
            row.values[column] = value;
            TrackRange(grid, value);
        }
    }
    return grid;
}
