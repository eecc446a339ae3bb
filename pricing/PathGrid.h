// The data of the underlying-path graph: day by day from the valuation date, the share prices
// at which the warrant is worth 100, 125, 75, 150 and 50 % of its mid quote, beside the current
// and the break-even share price. Pure computation; the graph window only copies it into a chart.
#pragma once

#include <array>
#include <vector>

#include "CTime.h"
#include "Warrant.h"

// Columns, in chart order.
enum PathGridColumn {
    kPathAtMid = 0,         // share price for 100 % of the mid quote
    kPathCurrentStock = 1,  // the current share price (constant)
    kPathBreakEven = 2,     // the break-even share price (constant)
    kPathAt125 = 3,         // 125 %
    kPathAt75 = 4,          // 75 %
    kPathAt150 = 5,         // 150 %
    kPathAt50 = 6,          // 50 %
    kPathGridColumns = 7
};

struct PathGridRow {
    CTime date;  // savedToday + i days
    std::array<double, kPathGridColumns> values{};
};

struct PathGrid {
    std::vector<PathGridRow> rows;  // nDays + 1 rows; none when nDays < 0
    // Smallest and largest value, by strict comparisons in fill order (row by row, column 1 to
    // 7): a not-a-number value replaces valueMin but never valueMax. Untouched when no rows.
    double valueMin = 1e50;
    double valueMax = -1e50;
};

// evaluatedCopy: the window's copy after CWarrant::Evaluate (its m_Volatility and m_BreakEven
// are used); savedToday: its valuation date; savedMidPrice: its mid quote; nDays: its
// m_DaysLeft truncated toward zero. Column 2 is the copy's m_StockPrice, which Evaluate leaves
// as it was. A share-price solve that fails repeats the value of the last successful one in
// fill order (or the copy's share price when none has succeeded yet).
// workers: how many threads may solve rows, the caller's included; 0 for as many as the machine
// has cores, up to 8; 1 for the caller's thread alone. A grid quick to solve stays on the
// caller's thread. The grid is the same bit for bit whatever the number; the call returns once
// every row is done.
PathGrid ComputePathGrid(const CWarrant& evaluatedCopy, CTime savedToday, double savedMidPrice,
                         int nDays, unsigned workers = 0);
