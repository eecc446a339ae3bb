#include "PathGrid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

namespace {

// Share of the mid quote that each solved column is worth; 0 marks the two constant columns.
constexpr std::array<double, kPathGridColumns> kMidQuoteShare = {1.0, 0, 0, 1.25, 0.75, 1.5, 0.5};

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

// The solved cells of some rows, each with whether its solve succeeded. Rows are taken one at a
// time from a shared counter, so cores that are busy with other work take fewer; which core
// solves a row changes nothing in it.
struct SolvedCells {
    std::vector<std::array<double, kPathGridColumns>> price;
    std::vector<std::array<bool, kPathGridColumns>> solved;
};

void SolveRow(CWarrant& w, CTime savedToday, double savedMidPrice, int day, SolvedCells& cells) {
    const std::size_t row = static_cast<std::size_t>(day);
    w.m_Today = savedToday + CTimeSpan(std::int64_t{day} * kOneDay.GetTotalSeconds());
    // The five solves of a row search the same first range and share their first values.
    const WarrantModel model = w.Model();
    const RememberedShareValues values(model, w.m_Volatility);
    for (int column = 0; column < kPathGridColumns; ++column) {
        if (kMidQuoteShare[column] == 0) {
            continue;
        }
        w.m_MidPrice = savedMidPrice * kMidQuoteShare[column];
        cells.solved[row][column] = w.SolveStockPrice(values) != 0;
        cells.price[row][column] = w.m_StockPrice;
    }
}

// Solves the rows nextRow hands out until none is left.
void SolveRows(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
               std::atomic<int>& nextRow, SolvedCells& cells) {
    PrepareForEngineArithmetic();
    CWarrant w = evaluatedCopy;
    const int rows = static_cast<int>(cells.price.size());
    for (int day = nextRow++; day < rows; day = nextRow++) {
        SolveRow(w, savedToday, savedMidPrice, day, cells);
    }
}

// The calling thread solves a few rows first; only a grid whose rows would take longer than
// this on that thread alone gets helpers (starting one costs tens of microseconds, and far more
// when the machine is busy), up to kMostWorkers threads in all.
constexpr int kProbeRows = 8;
constexpr auto kWorthHelpers = std::chrono::milliseconds(2);
constexpr unsigned kMostWorkers = 8;

unsigned HelpersWanted(unsigned workers) {
    if (workers == 0) {
        workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
    }
    return workers - 1;
}

// A thread that cannot be started leaves its share to the others.
void SolveAllRows(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
                  unsigned workers, SolvedCells& cells) {
    const int rows = static_cast<int>(cells.price.size());
    const int probeRows = std::min(rows, kProbeRows);
    const auto start = std::chrono::steady_clock::now();
    PrepareForEngineArithmetic();
    CWarrant w = evaluatedCopy;
    for (int day = 0; day < probeRows; ++day) {
        SolveRow(w, savedToday, savedMidPrice, day, cells);
    }
    const auto probe = std::chrono::steady_clock::now() - start;
    const bool worthHelpers = probe * (rows - probeRows) > kWorthHelpers * probeRows;
    std::atomic<int> nextRow{probeRows};
    std::vector<std::thread> helpers;
    for (unsigned i = 0; worthHelpers && i < HelpersWanted(workers); ++i) {
        try {
            helpers.emplace_back(SolveRows, std::cref(evaluatedCopy), savedToday, savedMidPrice,
                                 std::ref(nextRow), std::ref(cells));
        } catch (const std::system_error&) {
            break;
        }
    }
    SolveRows(evaluatedCopy, savedToday, savedMidPrice, nextRow, cells);
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

}  // namespace

// The solves are independent of one another (a solve does not start from the share price
// before it) and run on several cores; only a failed solve depends on the fill order, and that
// is settled afterwards, in order, on the calling thread.
PathGrid ComputePathGrid(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
                         int nDays, unsigned workers) {
    PathGrid grid;
    if (nDays < 0) {
        return grid;
    }
    const std::size_t rows = static_cast<std::size_t>(nDays) + 1;
    SolvedCells cells{std::vector<std::array<double, kPathGridColumns>>(rows),
                      std::vector<std::array<bool, kPathGridColumns>>(rows)};
    SolveAllRows(evaluatedCopy, savedToday, savedMidPrice, workers, cells);
    double lastSolved = evaluatedCopy.m_StockPrice;
    grid.rows.resize(rows);
    for (std::size_t day = 0; day < rows; ++day) {
        PathGridRow& row = grid.rows[day];
        row.date =
            savedToday + CTimeSpan(static_cast<std::int64_t>(day) * kOneDay.GetTotalSeconds());
        for (int column = 0; column < kPathGridColumns; ++column) {
            double value;
            if (column == kPathCurrentStock) {
                value = evaluatedCopy.m_StockPrice;
            } else if (column == kPathBreakEven) {
                value = evaluatedCopy.m_BreakEven;
            } else {
                if (cells.solved[day][column]) {
                    lastSolved = cells.price[day][column];
                }
                value = lastSolved;
            }
            row.values[column] = value;
            TrackRange(grid, value);
        }
    }
    return grid;
}
